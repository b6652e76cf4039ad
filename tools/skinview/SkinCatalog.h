#pragma once
#include <string>
#include <vector>

// The skins a path offers: a skin folder (one holding "Options.dat") or a
// ".asz" file is one skin; any other folder offers every skin directly in
// it, by name. Throws std::runtime_error naming the path when it offers none.
std::vector<std::string> FindSkins(const std::string& Path);
