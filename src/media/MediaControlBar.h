#pragma once
// The control set that the media players share, wired to the page author's children by name: transport
// buttons, the time knob over its progress bar, the volume pop-ups, full-size mode with its own bar
// `maxBar` and hide timer, and the switch between two items. The bar does the controls' part of every step;
// what a step does to the medium is its user's (MediaControlBar::Client).
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "common/RequiredChild.h"
#include "media/BarId.h"
#include "media/FrameArithmetic.h"
#include "media/VolumePopup.h"
#include "rt/DisplayObjectContainer.h"
#include "rt/EventDispatcher.h"
#include "rt/MovieClip.h"
#include "rt/Player.h"

namespace textbook {

class MediaControlBar {
  public:
    // How the two ends of a bar's span are kept.
    enum class Bounds {
        Whole,  // cut toward zero to whole numbers; the end is measured from the start as it is kept
        Exact,  // as measured
    };
    // Where a knob release seeks from.
    enum class SeekFrom {
        Pointer,  // the pointer's x
        Knob,     // the knob's x
    };
    // What a drag of maxBar's knob does to the hide timer.
    enum class HideTimerInDrag {
        Held,       // stopped at the press and armed again at the release
        Untouched,  // left as it is
    };
    // Which switch button is the current item's before the first switch press.
    enum class CurrentItemAtStart {
        BtnOne,           // btn_one, from the start
        NoneUntilSwitch,  // none until the first switch press
    };
    // Where full-size mode takes the size of the medium from.
    enum class MediaSize {
        FromClient,  // the client's mediaSize(); the size mc_ani shows stands for it while it is unknown
        FromBox,     // the size mc_ani shows when btn_max is pressed
    };
    // Which part of a transport button's name is its action.
    enum class ActionFrom {
        AfterPrefix,         // the name from its fifth character
        BetweenUnderscores,  // the text between its first and second "_"
    };
    // The pieces a user may lack. The volume control on the bars:
    enum class VolumeControl {
        Popups,  // btn_volume's pop-up on each bar
        None,    // none on the bars (the user may have one of its own)
    };
    // Full-size mode:
    enum class FullSize {
        Offered,  // btn_max enlarges mc_ani to the screen, with maxBar, maxBg and the cover
        None,     // none: btn_max, maxBar, maxBg and the cover are not looked up
    };
    // The switch between two items:
    enum class ItemSwitch {
        TwoButtons,  // btn_one and btn_two switch between two items where the page has btn_one
        None,        // none: neither button is looked up
    };

    // What each user says about the shared mechanism.
    struct Settings {
        // TIMELINE_MAX = TIMELINE_MIN + the shown width of mc_timebar + endOffset; the knob is dragged up to
        // TIMELINE_MAX - dragMargin. The same two for maxBar.
        double endOffset = -10;
        double dragMargin = 5;
        double maxEndOffset = 0;
        double maxDragMargin = 5;
        Bounds bounds = Bounds::Whole;
        // Knobs stand at knobFactor times the progress fraction; past TIMELINE_MAX both sit at their ends.
        double knobFactor = 1;
        SeekFrom seekFrom = SeekFrom::Pointer;
        HideTimerInDrag hideTimerInDrag = HideTimerInDrag::Held;
        CurrentItemAtStart currentItemAtStart = CurrentItemAtStart::BtnOne;
        MediaSize mediaSize = MediaSize::FromClient;
        // A cover clip that moves with mc_ani in full-size mode; empty for none.
        std::string cover{};
        ActionFrom actionFrom = ActionFrom::AfterPrefix;
        // The pieces this user has.
        VolumeControl volumeControl = VolumeControl::Popups;
        FullSize fullSize = FullSize::Offered;
        ItemSwitch itemSwitch = ItemSwitch::TwoButtons;
    };

    // The medium side of every step: called after the bar has done its own part.
    class Client {
      public:
        virtual ~Client() = default;
        // "play", "pause" or "stop" (other names do nothing).
        virtual void transport(const std::string& action) = 0;
        virtual void knobPressed(BarId bar) = 0;
        // x is the pointer's or the knob's (Settings::seekFrom), in the bar's coordinates.
        virtual void knobReleased(BarId bar, double x) = 0;
        // The bar's knob already stands at x.
        virtual void timebarPressed(BarId bar, double x) = 0;
        virtual void volumeChanged(double volume) = 0;
        // 0: btn_one, 1: btn_two; the buttons already show the new choice.
        virtual void switchPressed(int item) { (void)item; }
        // What the progress display listens to each frame, or null while there is nothing to show.
        virtual rt::EventDispatcher* progressSource() = 0;
        // The per-frame progress display; the standard one is showProgress().
        virtual void progressFrame() = 0;
        // The medium's own width and height for full-size mode (nothing while unknown).
        virtual std::optional<std::pair<double, double>> mediaSize() { return std::nullopt; }
        // Around the enlargement at btn_max (for the user's traces).
        virtual void beforeFullSize(double mediaWidth, double mediaHeight) {
            (void)mediaWidth;
            (void)mediaHeight;
        }
        virtual void afterFullSize() {}
    };

    // The children that the pieces of this user need are looked up through `required`: the page bar's,
    // the pop-ups', and full size's with those of `maxBar`, `btn_two` beside `btn_one`, and, since a page
    // that lacks them keeps a clip over itself, `maxBg` and the cover.
    MediaControlBar(rt::DisplayObjectContainer& page, Settings settings, Client& client,
                    RequiredChild& required);
    ~MediaControlBar();
    MediaControlBar(const MediaControlBar&) = delete;
    MediaControlBar& operator=(const MediaControlBar&) = delete;

    // Set-up: measures the bounds before any bar moves, shows the knobs and bars at their start, wires
    // every control, hides maxBar (and maxBg), records mc_ani and sets up the switch.
    void init();
    // Teardown: the hide timer stops, the progress display is detached, every listener goes and a drag
    // under way ends.
    void exit();

    // --- the volume -------------------------------------------------------------------------------
    double volume() const { return volume_; }
    void setVolume(double v) { volume_ = v; }

    // --- the controls' steps, for the users -----------------------------------------------------
    void closePopups();
    void closePopup(BarId bar);
    // Knobs at their start and both progress bars at frame 1.
    void resetToStart();
    void showBarFrame(BarId bar, int frame);
    // Both progress bars at frame int(TIME_FRAME * p) + 1.
    void showBars(double p);
    // Knobs at knobFactor * p of their spans; past TIMELINE_MAX both sit at their ends.
    void placeKnobs(double p);
    // The standard progress display: bars and knobs for a fraction.
    void showProgress(double p);
    // The fraction of a bar's span at x (the start of the bar when the span is empty).
    double fraction(BarId bar, double x) const;
    // The pointer's x in the bar's coordinates.
    double pointerX(BarId bar) const;
    double knobX(BarId bar) const;
    void attachProgress();
    void detachProgress();
    bool progressAttached() const { return progressListener_.active(); }
    // The end reset's part on the bar: the display detached, knobs and bars at their start, and neither
    // switch button shown as selected (the user clears its own playing flag).
    void endReset();
    // The current item's button shows frame 2.
    void showCurrentItem();
    // Shows one switch button selected (0 or 1), the other not.
    void selectItem(int item);
    // 0 or 1 for the current item's button, or -1 while there is none.
    int currentItem() const;
    bool hasSwitch() const { return btnOne_ && btnTwo_; }
    // The item whose button shows frame 2, or -1.
    int selectedItem() const;
    void armHide();
    void stopHide();
    bool fullSizeMode() const;

    // mc_ani's page scales (restored when full-size mode ends); a user that fits its medium sets them.
    void setPageScales(double sx, double sy) {
        _oriXpa = sx;
        _oriYpa = sy;
    }

    // --- what the bar measured, for the users and tests -----------------------------------------
    double timelineMin(BarId bar) const { return bars_[index(bar)].min; }
    double timelineMax(BarId bar) const { return bars_[index(bar)].max; }
    int timeFrame() const { return TIME_FRAME; }
    double oriW() const { return _oriW; }
    double oriH() const { return _oriH; }
    const std::shared_ptr<rt::DisplayObject>& mcAni() const { return mcAni_; }
    const std::shared_ptr<rt::MovieClip>& maxBar() const { return maxBar_; }

  private:
    struct Bar {
        rt::DisplayObjectContainer* space = nullptr;  // the page, or maxBar
        std::shared_ptr<rt::DisplayObject> knob;
        std::shared_ptr<rt::DisplayObject> timebar;
        double min = 0, max = 0;
        double dragMargin = 0;
        VolumePopup popup;
        bool timeControls() const { return knob && timebar; }
    };
    static int index(BarId b) { return b == BarId::Page ? 0 : 1; }
    Bar& bar(BarId b) { return bars_[index(b)]; }
    const Bar& bar(BarId b) const { return bars_[index(b)]; }

    // The parts of init: each bar's span, its transport buttons, its knob and progress bar, its volume
    // pop-up; then the media box, full-size mode and the switch.
    void measure(BarId id, rt::DisplayObjectContainer* space, double endOffset, double dragMargin);
    void initTransport(BarId id);
    void initTimeline(BarId id);
    void initVolume(BarId id);
    void recordMediaBox();
    void initFullSize();
    void initSwitch();
    void btnHandler(rt::Event& e);
    void timelineHandler(BarId id);
    void onTimelineUp(BarId id);
    void onTimebarDown(BarId id);
    void onMax(rt::Event& e);
    void enterFullSize();
    void leaveFullSize();
    void hideMaxBar();
    void onMaxDown();
    void listenMaxDown(bool on);
    void switchSwf(int item);

    rt::DisplayObjectContainer& page_;
    Settings settings_;
    Client& client_;
    RequiredChild& required_;
    Bar bars_[2];
    int TIME_FRAME = 1;
    double volume_ = 1;

    std::shared_ptr<rt::DisplayObject> mcAni_;
    std::shared_ptr<rt::DisplayObject> cover_;
    std::shared_ptr<rt::DisplayObject> maxBg_;
    std::shared_ptr<rt::MovieClip> maxBar_;
    std::shared_ptr<rt::MovieClip> btnOne_, btnTwo_;
    std::shared_ptr<rt::MovieClip> _nowAni;
    double _oriX = 0, _oriY = 0, _oriW = 0, _oriH = 0, _oriXpa = 1, _oriYpa = 1;
    int _oriIndex = 0;
    bool fullSize_ = false;  // both btn_max and btn_min are there

    rt::TimerHandle hideMaxId;
    rt::Connections conns_;
    rt::Connections maxDownConns_;
    rt::Listener progressListener_;
    rt::Listener releaseListener_;
    std::shared_ptr<rt::DisplayObject> dragged_;
};

}  // namespace textbook
