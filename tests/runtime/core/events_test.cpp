// Event routing: target then ancestors, the fixed route, listener lists read on arrival, keys and errors.
#include <gtest/gtest.h>

#include "rt/Domain.h"
#include "support/Harness.h"

using namespace rt;
using testsupport::box;
using testsupport::Harness;

namespace {

// A button covering 100 to 150 both ways, inside a page on the stage. The tree keeps its own
// references beside the display list's, which matters to tests that watch an object being
// released.
struct Tree {
    std::shared_ptr<Sprite> page = make<Sprite>();
    std::shared_ptr<Sprite> button;
    explicit Tree(Harness& h) {
        page->setName("page");
        button = box("btn", 100, 100, 50, 50);
        page->addChild(button);
        h.stage().addChild(page);
    }
};

}  // namespace

TEST(Events, PressGoesToTargetThenEachAncestorUpToTheStage) {
    Harness h;
    Tree t(h);
    std::vector<std::string> heard;
    // The casts give the list one element type, as the three pointers differ in class.
    for (auto* node :
         {static_cast<EventDispatcher*>(t.button.get()), static_cast<EventDispatcher*>(t.page.get()),
          static_cast<EventDispatcher*>(&h.stage())}) {
        node->addEventListener(ev::mouseDown, [&heard](Event& e) {
            // The current object changes from node to node along the route while the target stays
            // the pressed button.
            heard.push_back(e.currentObject()->name() + "<" + e.targetObject()->name());
        });
    }
    h.press(120, 120);
    EXPECT_EQ(heard, (std::vector<std::string>{"btn<btn", "page<btn", "stage<btn"}));
}

TEST(Events, ListenerListIsReadWhenTheEventReachesTheNode) {
    // A listener added to an ancestor during the press hears that press; one removed before the event
    // reaches its node does not.
    Harness h;
    Tree t(h);
    int lateHeard = 0, removedHeard = 0;
    Listener toRemove = h.stage().addEventListener(ev::mouseDown, [&](Event&) { ++removedHeard; });
    t.button->addEventListener(ev::mouseDown, [&](Event&) {
        // This handler runs in both presses. Without the key, the second would add another
        // listener to the page and lateHeard would end at 3 instead of 2.
        t.page->addEventListener(ev::mouseDown, [&](Event&) { ++lateHeard; }, {&lateHeard, 1});
        toRemove.remove();
    });
    h.press(120, 120);
    EXPECT_EQ(lateHeard, 1);
    EXPECT_EQ(removedHeard, 0);
    // The release ends the first press, so the next one is a new press.
    h.release(120, 120);
    h.press(120, 120);
    EXPECT_EQ(lateHeard, 2) << "the keyed re-add in the second press is a no-op";
}

TEST(Events, RemovingTheTargetMidDispatchKeepsTheRouteToTheStage) {
    Harness h;
    Tree t(h);
    bool stageHeard = false, pageHeard = false;
    // The listener holds a plain pointer because a shared one would let the button own itself
    // through its listener, and the weak pointer below could not expire.
    Sprite* raw = t.button.get();
    t.button->addEventListener(ev::mouseDown, [&t, raw](Event&) { t.page->removeChild(raw); });
    t.page->addEventListener(ev::mouseDown, [&](Event&) { pageHeard = true; });
    h.stage().addEventListener(ev::mouseDown, [&](Event&) { stageHeard = true; });
    std::weak_ptr<Sprite> weakButton = t.button;
    t.button.reset();  // the display list held the only other reference
    // The handler removes the button while its own event is under way, so the dispatch has to keep
    // the button alive and go on along the route fixed at the start.
    h.press(120, 120);
    EXPECT_TRUE(pageHeard);
    EXPECT_TRUE(stageHeard);
    EXPECT_TRUE(weakButton.expired()) << "released once the dispatch unwound";
}

TEST(Events, DuplicateKeyedAddIsANoOpAndRemoveByKeyWorks) {
    EventDispatcher d;
    int n = 0;
    int owner = 0;
    d.addEventListener("ping", [&](Event&) { ++n; }, {&owner, 7});
    // The same key again: the first listener stays and this one is dropped. Had it replaced the
    // first, n would be 100, and with both in place 101.
    d.addEventListener("ping", [&](Event&) { n += 100; }, {&owner, 7});
    Event e("ping");
    d.dispatchEvent(e);
    EXPECT_EQ(n, 1);
    d.removeEventListener("ping", {&owner, 7});
    EXPECT_FALSE(d.hasEventListener("ping"));
    d.dispatchEvent(e);
    EXPECT_EQ(n, 1);
}

TEST(Events, AnExceptionInOneListenerIsTracedAndTheNextStillRuns) {
    // No stage is needed here; the harness is what collects the traced lines.
    Harness h;
    EventDispatcher d;
    bool second = false;
    d.addEventListener("ping", [](Event&) { throw std::runtime_error("boom"); });
    d.addEventListener("ping", [&](Event&) { second = true; });
    Event e("ping");
    d.dispatchEvent(e);
    EXPECT_TRUE(second);
    // Asserted, not merely expected, because the next line reads the first element.
    ASSERT_EQ(h.traces().lines().size(), 1u);
    EXPECT_NE(h.traces().lines()[0].find("boom"), std::string::npos);
}

TEST(Events, CustomEventsBubbleOnlyWhenAsked) {
    Harness h;
    Tree t(h);
    int pageHeard = 0;
    t.page->addEventListener("overAni", [&](Event&) { ++pageHeard; });
    // The second argument says whether the event bubbles. Both are sent from the button, so the
    // page's listener hears just the loud one.
    Event quiet("overAni", false), loud("overAni", true);
    t.button->dispatchEvent(quiet);
    t.button->dispatchEvent(loud);
    EXPECT_EQ(pageHeard, 1);
}

TEST(Events, OwnerBoundListenerLapsesWithItsOwnerAndNeverKeepsItAlive) {
    EventDispatcher app;
    int heard = 0;
    auto owner = std::make_shared<int>(0);
    std::weak_ptr<int> weak = owner;
    // The owner is passed as a weak pointer, so the registration ends with it and needs no
    // explicit removal. The lapsed listener no longer counts in hasEventListener either.
    app.addEventListener(ev::deactivate, std::weak_ptr<const void>(owner), [&](Event&) { ++heard; });
    Event e(ev::deactivate);
    app.dispatchEvent(e);
    owner.reset();
    EXPECT_TRUE(weak.expired());
    app.dispatchEvent(e);
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(app.hasEventListener(ev::deactivate));
}

TEST(Events, ConnectionsDropEveryRegistrationTogether) {
    EventDispatcher a, b;
    int n = 0;
    {
        // Leaving this scope drops both registrations, although they belong to different
        // dispatchers, so the events sent afterwards find no listener.
        Connections c;
        c += a.addEventListener("x", [&](Event&) { ++n; });
        c += b.addEventListener("x", [&](Event&) { ++n; });
    }
    Event e("x");
    a.dispatchEvent(e);
    b.dispatchEvent(e);
    EXPECT_EQ(n, 0);
}

TEST(Events, StageMembershipEventsReachEveryObjectAndRemovalComesWhileStillOnStage) {
    Harness h;
    auto page = make<Sprite>();
    auto child = box("c", 0, 0, 10, 10);
    page->addChild(child);
    std::vector<std::string> log;
    for (auto& o :
         {std::static_pointer_cast<DisplayObject>(page), std::static_pointer_cast<DisplayObject>(child)}) {
        // A plain pointer, since a shared one stored in the object's own listener would keep the
        // object alive for good.
        DisplayObject* raw = o.get();
        o->addEventListener(ev::addedToStage, [&log, raw](Event&) { log.push_back("add " + raw->name()); });
        o->addEventListener(ev::removedFromStage, [&log, raw](Event&) {
            // The stage is looked up while the handler runs, which is what shows that the removal
            // is announced before the object is detached.
            log.push_back(std::string("remove ") + raw->name() + (raw->stage() ? " on" : " off"));
        });
    }
    // Named after the listeners were added; they read the name when they run, so the log still
    // says "p".
    page->setName("p");
    h.stage().addChild(page);
    h.stage().removeChild(page.get());
    // The parent hears of both changes before its child does.
    EXPECT_EQ(log, (std::vector<std::string>{"add p", "add c", "remove p on", "remove c on"}));
    EXPECT_EQ(page->stage(), nullptr);
}
