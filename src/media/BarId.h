#pragma once
// Which of a media player's two control bars a control belongs to.

namespace textbook {

enum class BarId {
    Page,  // the page's own bar
    Max,   // the full-size bar `maxBar`
};

}  // namespace textbook
