#pragma once
// Stickers: a press on a sticker source makes the library clip "sticker" + the source's number, named
// "immage" + the time in milliseconds, which follows the pointer until the press's release, wherever it is.
// The user's drop test then keeps or removes it, and a kept sticker may be dragged again where the user
// allows it. The factory holds its stickers weakly: clearing may remove them at any time.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "rt/EventDispatcher.h"
#include "rt/Geometry.h"

namespace rt {
class DisplayObject;
class DisplayObjectContainer;
class MovieClip;
}  // namespace rt

namespace textbook {

class StickerFactory {
  public:
    // How a source's name gives the sticker number.
    enum class Number {
        UpToTwo,  // at most the two characters after the prefix: photo123 makes sticker12
        Rest,     // everything after the prefix: stick123 makes sticker123
    };
    // What the pointer shows over a sticker.
    enum class Cursor { Arrow, Hand };
    // The drop test's answer.
    enum class Verdict { Keep, Remove };
    // Whether a sticker picked up again comes to the top of its parent's children.
    enum class Raise { No, ToTop };

    // Dragging a kept sticker again.
    struct Redrag {
        // Asked at each press on a kept sticker; false leaves the press to whatever else hears it. Empty:
        // a kept sticker is never picked up again.
        std::function<bool()> allowed;
        Raise raise = Raise::No;
        // Where its registration point may go, in its parent's coordinates; empty: anywhere. The drag
        // keeps the offset between the pointer and the sticker.
        std::function<rt::Rect(const rt::DisplayObject& sticker)> bounds;
    };
    struct Settings {
        std::string sourcePrefix = "photo";
        Number number = Number::UpToTwo;
        Cursor cursor = Cursor::Arrow;
        // Runs at every press on a source, before the lookup, whether or not the library has the sticker
        // (the drawing boards switch to the pointer tool here).
        std::function<void()> beforeMake;
        // Judges the sticker at the release that ends its first drag. Empty: every sticker stays.
        std::function<Verdict(rt::MovieClip& sticker)> drop;
        Redrag redrag;
    };

    StickerFactory() = default;
    ~StickerFactory() { exit(); }
    StickerFactory(const StickerFactory&) = delete;
    StickerFactory& operator=(const StickerFactory&) = delete;

    // Stickers go onto `parent` (the host when null), at the press position in its coordinates; releases
    // are heard on the host page.
    void init(rt::DisplayObjectContainer& host, Settings settings,
              rt::DisplayObjectContainer* parent = nullptr);
    // Every child of `container` whose name begins with the source prefix becomes a source, topmost
    // first: its own children stop taking presses, it shows the hand cursor, a press makes a sticker.
    void wireSources(rt::DisplayObjectContainer& container);
    // Ends a drag under way and unwires the sources and the stickers. The stickers stay where they are.
    void exit();

    // The sticker number of a source name ("" when the name lacks the prefix).
    std::string numberOf(std::string_view sourceName) const;
    // The sticker made last and its number, and the sticker being dragged (null once gone).
    std::shared_ptr<rt::MovieClip> lastMade() const { return lastMade_.lock(); }
    const std::string& lastNumber() const { return lastNumber_; }
    std::shared_ptr<rt::MovieClip> dragged() const { return dragged_.lock(); }

    // Removes every child of `container` whose name begins with "immage" (stickers, and the drawing
    // board's shapes), once the scan is done.
    static void removeStickers(rt::DisplayObjectContainer& container);

  private:
    void onItemDown(rt::Event& e);
    void onFirstDrop();
    void onImageDown(rt::Event& e);
    void endDrag();

    std::weak_ptr<rt::DisplayObjectContainer> host_;
    std::weak_ptr<rt::DisplayObjectContainer> parent_;
    Settings settings_;
    std::weak_ptr<rt::MovieClip> lastMade_;
    std::weak_ptr<rt::MovieClip> dragged_;
    std::string lastNumber_;
    rt::Listener release_;
    rt::Connections conns_;
};

// A sticker's box, its registration point taken as its centre: its position plus and minus half its size,
// in its parent's coordinates.
rt::Rect centredBox(const rt::DisplayObject& sticker);
// Whether `box` lies inside `area`; a box that touches a side exactly lies inside.
bool liesWithin(const rt::Rect& box, const rt::Rect& area);
// Where a sticker's registration point may go so that its centred box stays inside `area`.
rt::Rect keepWithin(const rt::DisplayObject& sticker, const rt::Rect& area);

}  // namespace textbook
