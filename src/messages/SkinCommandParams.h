#pragma once
// What a skin command carries beyond plain numbers, sub-command by
// sub-command, and the one place that turns it into LParam and Result and
// back. The table makes sender and receiver agree on each record's type.
#include <windows.h>

#include <string>

#include "framework/MessageParams.h"
#include "framework/Messages.h"
#include "messages/SkinCommandId.h"
#include "messages/SkinCommandRecords.h"

class TApplication;
class TWinControl;
class TacSkinData;
class TacStdAdapter;
class TsCommonData;
class TsSkinManager;
class TsSkinProvider;

// The record LParam points to: the sender's own, read or filled in by the receiver.
template <TacSkinCommandId>
struct TacSkinRecord;
template <> struct TacSkinRecord<SK_IS_SKINNED> { using Type = BOOL; };
template <> struct TacSkinRecord<SK_SECTION_CHANGED> { using Type = const std::string; };
template <> struct TacSkinRecord<SK_SET_SECTION> { using Type = const std::string; };
template <> struct TacSkinRecord<SK_ADAPT_CHILDREN> { using Type = TWinControl; };
template <> struct TacSkinRecord<SK_GET_INDEX> { using Type = TacSkinIndexQuery; };
template <> struct TacSkinRecord<SK_GET_BG> { using Type = TacBGQuery; };
template <> struct TacSkinRecord<SK_PAINT_OUTER> { using Type = TacBGQuery; };
template <> struct TacSkinRecord<SK_GET_COLORING> { using Type = TacColoring; };
template <> struct TacSkinRecord<SK_GET_TEXT_SOURCE> { using Type = TacTextSourceQuery; };
template <> struct TacSkinRecord<SK_GET_BOUNDS> { using Type = RECT; };
template <> struct TacSkinRecord<SK_GET_TEXT_RECT> { using Type = RECT; };
template <TacSkinCommandId Command>
using TacSkinRecordOf = typename TacSkinRecord<Command>::Type;

// The object a pointer answer points to.
template <TacSkinCommandId>
struct TacSkinAnswer;
template <> struct TacSkinAnswer<SK_GET_PROVIDER> { using Type = TsSkinProvider; };
template <> struct TacSkinAnswer<SK_GET_SKIN_DATA> { using Type = TsCommonData; };
template <> struct TacSkinAnswer<SK_GET_ADAPTER> { using Type = TacStdAdapter; };
template <> struct TacSkinAnswer<SK_GET_APPLICATION> { using Type = TApplication; };
template <> struct TacSkinAnswer<SK_GET_COMMON_SKIN_DATA> { using Type = TacSkinData; };
template <TacSkinCommandId Command>
using TacSkinAnswerOf = typename TacSkinAnswer<Command>::Type;

// Every pointer here crosses only between senders and receivers of this
// thread; the sub-commands that carry one must be refused to anyone else.
template <TacSkinCommandId Command>
constexpr bool kFollowedOnlyForOwnThread = IsPointerSkinCommand(Command) || Command == SK_IS_SKINNED;

// The sender's side.
template <TacSkinCommandId Command>
LPARAM SkinRecordParam(TacSkinRecordOf<Command>& record) {
  static_assert(kFollowedOnlyForOwnThread<Command>);
  return reinterpret_cast<LPARAM>(&record);
}
template <TacSkinCommandId Command>
TacSkinAnswerOf<Command>* SkinPointerAnswer(LRESULT answer) {
  static_assert(kFollowedOnlyForOwnThread<Command>);
  return reinterpret_cast<TacSkinAnswerOf<Command>*>(answer);
}

// The receiver's side: the record of Message when it is Command's, there is
// one, and this thread sent it; otherwise null.
template <TacSkinCommandId Command>
TacSkinRecordOf<Command>* SkinCommandRecord(const TMessage& message) {
  static_assert(kFollowedOnlyForOwnThread<Command>);
  if (message.Msg != SM_SKINCOMMAND || SkinCommandOf(message.WParam) != Command) return nullptr;
  return LParamPointer<TacSkinRecordOf<Command>>(message);
}
template <TacSkinCommandId Command>
void AnswerPointer(TMessage& message, TacSkinAnswerOf<Command>* answer) {
  static_assert(kFollowedOnlyForOwnThread<Command>);
  message.Result = reinterpret_cast<LRESULT>(answer);
}
// For a sender that handed over its own TMessage: a second pointer left in its LParam.
template <TacSkinCommandId Command>
void AnswerPointerInLParam(TMessage& message, TacSkinAnswerOf<Command>* answer) {
  static_assert(kFollowedOnlyForOwnThread<Command>);
  message.LParam = reinterpret_cast<LPARAM>(answer);
}

// SK_SKIN_LOADED, SK_SKIN_REMOVED, SK_REFRESH, SK_FONT_CHANGED and the skin
// list's notifications name the manager they are about. Any process may send
// them, so the receiver compares it with its own manager and never follows it.
inline LPARAM SkinManagerParam(const TsSkinManager* manager) { return reinterpret_cast<LPARAM>(manager); }
inline TsSkinManager* SkinCommandManager(const TMessage& message) {
  return reinterpret_cast<TsSkinManager*>(message.LParam);
}

// SK_PRINT_MODE: the context the control prints into.
inline HDC SkinCommandDC(const TMessage& message) { return reinterpret_cast<HDC>(message.LParam); }
