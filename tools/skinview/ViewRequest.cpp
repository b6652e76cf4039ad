/*
 * Turns the command-line words into a TacViewRequest. One word that is not an option is the skin,
 * "--standard" stands alone, and every other option takes the next word as its value. Combinations
 * are checked only after the loop, so the order of the words does not matter to them.
 */
#include "ViewRequest.h"

#include <charconv>
#include <stdexcept>

namespace {

// The whole text must be a number in range: "120x" stops early and "12" is below kLowestPPI, so
// both throw.
int32_t ParsePPI(const std::string& option, const std::string& text) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || value < kLowestPPI || value > kHighestPPI)
    throw std::invalid_argument(option + " wants a resolution from " + std::to_string(kLowestPPI) + " to " +
                                std::to_string(kHighestPPI) + ", not \"" + text + "\"");
  return value;
}

}  // namespace

TacViewRequest ParseViewRequest(const std::vector<std::string>& Args) {
  TacViewRequest request;
  bool ppiGiven = false;
  for (size_t i = 0; i < Args.size(); ++i) {
    const std::string& arg = Args[i];
    // "--" alone and single-dash words are not options, so they are taken as the skin.
    const bool isOption = arg.size() > 2 && arg.compare(0, 2, "--") == 0;
    if (!isOption) {
      if (!request.Skin.empty()) throw std::invalid_argument("more than one skin given: " + arg);
      request.Skin = arg;
      continue;
    }
    if (arg == "--standard") {
      request.StandardControls = true;
      continue;
    }
    if (i + 1 == Args.size()) throw std::invalid_argument(arg + " wants a value");
    // Taken as the value even when it begins with "--".
    const std::string& value = Args[++i];
    if (arg == "--ppi") {
      if (ppiGiven) throw std::invalid_argument("--ppi given twice; later resolutions are --then-ppi");
      request.PPI = ParsePPI(arg, value);
      ppiGiven = true;
    } else if (arg == "--switch-to") {
      request.Steps.push_back({TacViewStep::TKind::SwitchSkin, value, 0});
    } else if (arg == "--then-ppi") {
      request.Steps.push_back({TacViewStep::TKind::ChangeResolution, {}, ParsePPI(arg, value)});
    } else if (arg == "--snapshot") {
      request.SnapshotPath = value;
    } else {
      throw std::invalid_argument("unknown option " + arg);
    }
  }
  if (request.Skin.empty()) throw std::invalid_argument("no skin given");
  if (request.SnapshotPath.empty() && !request.Steps.empty())
    throw std::invalid_argument("--switch-to and --then-ppi go with --snapshot; the viewer changes from its menu");
  if (!request.SnapshotPath.empty() && request.StandardControls)
    throw std::invalid_argument("--standard goes with the viewer; a snapshot pictures the main window");
  return request;
}
