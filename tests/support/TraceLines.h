#pragma once
// The trace lines that tests of several activities expect, each form written here once and named for what
// the line says; a test passes only what varies (a kind, a child's or a symbol's name, a page).
#include <string>

namespace testsupport::lines {

// The page movie's library lacks `symbol`, so nothing is pasted.
inline std::string noPasteWithout(const std::string& symbol) {
    return "Error : 元件庫沒有 " + symbol + " 元件,無法黏貼";
}
// The page movie's library lacks `symbol`, so nothing plays.
inline std::string noPlayWithout(const std::string& symbol) {
    return "Error : 元件庫沒有 " + symbol + " 元件,取消播放。";
}
// The same without the symbol's name: the sites that write it leave the name out.
inline const std::string kNoPlayWithoutName = noPlayWithout("");

// The page of activity `kind` lacks the child `name`, and what needs it is left out.
inline const std::string kPageHasNoLead = ": the page has no ";
inline const std::string kPageHasNoTail = "; what needs it is left out";
inline std::string pageHasNo(const std::string& kind, const std::string& name) {
    return kind + kPageHasNoLead + name + kPageHasNoTail;
}

// A step to the neighbouring sub-page `page`: the page alone, with the kind label and nothing after it,
// or with the number of the tool kind carried along.
inline const std::string kOpensPageLead = "開啟";
inline std::string opensPage(const std::string& page) {
    return kOpensPageLead + page + "頁面";
}
inline std::string opensPageKindLabel(const std::string& page) {
    return opensPage(page) + "，種類為";
}
inline std::string opensPageWithKind(const std::string& page, int kind) {
    return opensPageKindLabel(page) + std::to_string(kind);
}

// The shell turning to the page `page`.
inline const std::string kTurnsPageLead = "翻頁至";
inline std::string turnsPageTo(const std::string& page) {
    return kTurnsPageLead + page;
}

// A tool switch: the tool in use stops, the tool `tool` (its trace value: "mouse", "brush" ...) is now on,
// and a picked pen makes its coloured pen.
inline const std::string kToolStopped = "stopTOOL";
inline std::string nowTool(const std::string& tool) {
    return "_nowTool:" + tool;
}
inline const std::string kColorPenMade = "creat new ColorPen";

// The explanation sound played to its end.
inline const std::string kExplanationEnded = "explainEnd";

// An item movie loaded; one that was read but does not load.
inline const std::string kMovieLoaded = "onComplete";
inline const std::string kWrongPath = "路徑錯誤";

// The answer button `button` cannot work without `needs`: its overlay, or frames of its own.
inline std::string answerToggleOff(const std::string& button, const std::string& needs) {
    return "answer toggle off: " + button + " needs " + needs;
}

}  // namespace testsupport::lines
