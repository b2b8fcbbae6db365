#pragma once
// Sub-page stepping: the optional buttons `btn_up` and `btn_down` open the content page before or after
// this one, named from the host page's own content name (its item name), through the shell; a step may
// carry the tool in use to the next page.
#include <functional>
#include <optional>
#include <string>

#include "rt/EventDispatcher.h"

namespace textbook {

class ContentPage;

// The tool a step carries to the next page, in the numbers the shell takes.
enum class ToolKind { None = 0, Brush = 1, Eraser = 2 };

class SubPageStepping {
  public:
    enum class Direction { Up, Down };
    // How the shell is asked.
    enum class Call {
        Plain,         // changePage with the name
        WithToolKind,  // changePageWtihFunc with the name and the tool kind
    };
    // The trace line written before the shell is asked.
    enum class TraceForm {
        WithKind,   // "開啟" + name + "頁面，種類為" + kind
        KindLabel,  // "開啟" + name + "頁面，種類為", nothing after it
        PageOnly,   // "開啟" + name + "頁面"
    };
    struct Settings {
        Call call = Call::Plain;
        TraceForm trace = TraceForm::KindLabel;
        // The kind of the tool in use, asked at each press; none means ToolKind::None.
        std::function<ToolKind()> toolKind;
    };

    SubPageStepping() = default;
    SubPageStepping(const SubPageStepping&) = delete;
    SubPageStepping& operator=(const SubPageStepping&) = delete;

    // Wires a press on each of `btn_up` and `btn_down` that the host page has.
    void init(ContentPage& host, Settings settings);
    // The buttons no longer step.
    void exit() { conns_.clear(); }

    // The content name a press opens from this item name: "content" + T + the neighbouring sub-page,
    // T and S being the item name's eighth and ninth characters. None when the page has no item name, or
    // when its sub-page number has no neighbour that way (0, or a character that is not a digit).
    static std::optional<std::string> neighbour(const std::optional<std::string>& loadItem, Direction d);
    static std::string traceLine(const std::string& name, TraceForm form, ToolKind kind);

  private:
    void onBtnDown(Direction d);

    ContentPage* host_ = nullptr;
    Settings settings_;
    rt::Connections conns_;
};

}  // namespace textbook
