/*
 * Turns a parsed movie into live objects. buildMovie parses the bytes, checks the class names,
 * makes the catalog and starts the root clip; after that, timeline placements call back into
 * instantiate to create their children by symbol id. Timelines, sounds and pictures are cached in
 * the catalog and shared between instances. Pictures move between untried, decoding and done,
 * either decoded on the spot or handed to the player's workers, with a budget claim covering their
 * pixels. Factories and callbacks hold the catalog weakly, so they do not prolong its life.
 */
#include "MovieCatalog.h"

#include <set>

#include "render/PictureWorkers.h"
#include "rt/Bitmap.h"
#include "rt/BitmapData.h"
#include "rt/ClassRegistry.h"
#include "rt/Domain.h"
#include "rt/ImageDecoder.h"
#include "rt/Library.h"
#include "rt/Player.h"
#include "rt/Shape.h"
#include "rt/SimpleButton.h"
#include "rt/SoundAsset.h"
#include "rt/TextField.h"
#include "rt/Trace.h"

namespace rt::detail {

namespace {

ColorTransform toColor(const movie::ColorTransform& c) {
    ColorTransform t;
    t.redMultiplier = c.redMultiplier;
    t.greenMultiplier = c.greenMultiplier;
    t.blueMultiplier = c.blueMultiplier;
    t.alphaMultiplier = c.alphaMultiplier;
    t.redOffset = c.redOffset;
    t.greenOffset = c.greenOffset;
    t.blueOffset = c.blueOffset;
    t.alphaOffset = c.alphaOffset;
    return t;
}

// Every action type not named in the chain falls to the last branch and must have event and
// bubbles members.
FrameAction toAction(const movie::Action& a) {
    FrameAction out;
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, movie::action::Stop>)
                out.kind = FrameAction::Stop;
            else if constexpr (std::is_same_v<T, movie::action::Play>)
                out.kind = FrameAction::Play;
            else if constexpr (std::is_same_v<T, movie::action::GotoAndPlay>) {
                out.kind = FrameAction::GotoAndPlay;
                out.frame = v.frame;
            } else if constexpr (std::is_same_v<T, movie::action::GotoAndStop>) {
                out.kind = FrameAction::GotoAndStop;
                out.frame = v.frame;
            } else {
                out.kind = FrameAction::Dispatch;
                out.event = v.event;
                out.bubbles = v.bubbles;
            }
        },
        a);
    return out;
}

void drawShape(Graphics& g, const movie::ShapeSymbol& s) {
    for (const auto& cmd : s.commands) {
        std::visit(
            [&](const auto& c) {
                using T = std::decay_t<decltype(c)>;
                namespace sh = movie::shape;
                if constexpr (std::is_same_v<T, sh::LineStyle>)
                    g.lineStyle(c.thickness, c.color, c.alpha);
                else if constexpr (std::is_same_v<T, sh::BeginFill>)
                    g.beginFill(c.color, c.alpha);
                else if constexpr (std::is_same_v<T, sh::EndFill>)
                    g.endFill();
                else if constexpr (std::is_same_v<T, sh::MoveTo>)
                    g.moveTo(c.x, c.y);
                else if constexpr (std::is_same_v<T, sh::LineTo>)
                    g.lineTo(c.x, c.y);
                else if constexpr (std::is_same_v<T, sh::CurveTo>)
                    g.curveTo(c.controlX, c.controlY, c.x, c.y);
                else if constexpr (std::is_same_v<T, sh::DrawRect>)
                    g.drawRect(c.x, c.y, c.width, c.height);
                else if constexpr (std::is_same_v<T, sh::DrawRoundRect>)
                    g.drawRoundRect(c.x, c.y, c.width, c.height, c.ellipseWidth, c.ellipseHeight);
                else if constexpr (std::is_same_v<T, sh::DrawCircle>)
                    g.drawCircle(c.x, c.y, c.radius);
                else
                    g.drawEllipse(c.x, c.y, c.width, c.height);
            },
            cmd);
    }
    // Closes a fill that the commands may have left open.
    g.endFill();
}

// Every class the movie names, so a load fails up front when one is unknown.
bool classesKnown(const movie::MovieData& data, std::string& missing) {
    // The set drops repeated names and sorts them, so with several unknown classes the
    // alphabetically first one is reported.
    std::set<std::string> names;
    if (!data.documentClass.empty()) names.insert(data.documentClass);
    for (const auto& [id, sym] : data.library)
        if (auto* clip = std::get_if<movie::ClipSymbol>(&sym.content); clip && !clip->className.empty())
            names.insert(clip->className);
    for (const auto& n : names)
        if (!ClassRegistry::global().has(n)) {
            missing = n;
            return false;
        }
    return true;
}

}  // namespace

// Copies the placement into the runtime's form and adds a factory for its object. Nothing is
// instantiated here, so converting a timeline does not descend into the symbols it places.
TimelinePlacement MovieCatalog::convert(const movie::Placement& p) {
    TimelinePlacement out;
    out.name = p.name;
    out.from = p.from;
    out.to = p.to;
    out.x = p.transform.x;
    out.y = p.transform.y;
    out.scaleX = p.transform.scaleX;
    out.scaleY = p.transform.scaleY;
    out.rotation = p.transform.rotation;
    out.alpha = p.alpha;
    out.visible = p.visible;
    if (p.colorTransform) out.color = toColor(*p.colorTransform);
    for (const auto& k : p.keys)
        out.keys.push_back(PlacementKey{k.frame, k.transform.x, k.transform.y, k.transform.scaleX,
                                        k.transform.scaleY, k.transform.rotation, k.alpha});
    // A strong reference would form a cycle: the catalog caches the timeline, the timeline holds
    // this placement, and the placement would hold the catalog. Once the catalog is gone the
    // factory returns null. The symbol id is copied, so the factory does not depend on p.
    std::weak_ptr<MovieCatalog> weak = weak_from_this();
    std::string symbol = p.symbol;
    out.create = [weak, symbol]() -> std::shared_ptr<DisplayObject> {
        auto catalog = weak.lock();
        return catalog ? catalog->instantiate(symbol) : nullptr;
    };
    return out;
}

// Converts a timeline once per id and hands the same constant definition to every instance. On a
// cache hit t is not looked at, so an id must stand for one timeline.
std::shared_ptr<const TimelineDef> MovieCatalog::timelineFor(const std::string& id,
                                                             const movie::Timeline& t) {
    auto it = timelines_.find(id);
    if (it != timelines_.end()) return it->second;
    auto def = std::make_shared<TimelineDef>();
    def->frames = t.frames;
    def->frameRate = data_->frameRate;
    for (const auto& p : t.placements) def->placements.push_back(convert(p));
    // Actions keep their order within a frame. A frame with an empty list gets no entry, because
    // the map is touched only in the inner loop.
    for (const auto& [frame, actions] : t.actions)
        for (const auto& a : actions) def->actions[frame].push_back(toAction(a));
    if (t.sound) {
        def->sound = soundOf(t.sound->symbol);
        def->soundStartFrame = t.sound->startFrame;
    }
    timelines_[id] = def;
    return def;
}

std::shared_ptr<const TimelineDef> MovieCatalog::mainTimeline() {
    if (!main_) {
        // The main timeline is keyed apart from symbol ids.
        auto def = timelineFor(std::string("\0main", 5), data_->timeline);
        main_ = def;
    }
    return main_;
}

// Gives the clip its catalog and timeline before onConstructed, so start logic run from there
// finds both set. The catalog must be owned by a shared_ptr, or shared_from_this throws.
void MovieCatalog::startClip(MovieClip& clip, std::shared_ptr<const TimelineDef> def) {
    clip.setMovieOwner(shared_from_this());
    clip.initTimeline(std::move(def));
    clip.onConstructed();
}

std::optional<Sound> MovieCatalog::soundOf(const std::string& id) {
    const movie::Symbol* sym = data_->findSymbol(id);
    // Checked before the cache is touched, so an unknown id or another kind of symbol leaves no
    // empty slot behind.
    if (!sym || sym->kind() != movie::SymbolKind::Sound) return std::nullopt;
    auto& asset = sounds_[id];
    if (!asset) {
        // The archive's entry is read here, when the sound is first asked for.
        const auto& sound = std::get<movie::SoundSymbol>(sym->content);
        asset = std::make_shared<SoundAsset>(sound.data.buffer(), sound.asset);
    }
    return asset->sound();
}

namespace {
// A bitmap's way to its movie's picture. The catalog is held weakly: a picture of a movie that is gone is
// not decoded.
class MoviePicture : public Bitmap::Source {
  public:
    MoviePicture(std::weak_ptr<MovieCatalog> catalog, const movie::BitmapSymbol* symbol)
        : catalog_(std::move(catalog)), symbol_(symbol) {}
    std::shared_ptr<BitmapData> decodeNow() override {
        auto catalog = catalog_.lock();
        // The locked pointer keeps the catalog, and with it the symbol that symbol_ points to,
        // alive during the decode.
        return catalog ? catalog->picture(*symbol_) : nullptr;
    }
    void decodeLater(int copyWidth, int copyHeight, std::function<void(Bitmap::Decoded)> ready) override {
        if (auto catalog = catalog_.lock())
            catalog->requestPicture(*symbol_, copyWidth, copyHeight, std::move(ready));
        else
            ready({});
    }

  private:
    std::weak_ptr<MovieCatalog> catalog_;
    const movie::BitmapSymbol* symbol_;  // lives in the movie's data, which the catalog holds
};

std::string notShown(const movie::BitmapSymbol& b) {
    return "picture '" + b.asset + "' (" + std::to_string(b.width) + "x" + std::to_string(b.height) +
           ") not shown: ";
}

// The claim lives as long as the pixels: every holder of the picture holds both.
std::shared_ptr<BitmapData> holding(std::unique_ptr<PictureBudget::Claim> claim,
                                    std::shared_ptr<BitmapData> data) {
    // Members are destroyed in reverse order: the pixels are let go first, then the claim on the
    // budget.
    struct Held {
        std::unique_ptr<PictureBudget::Claim> claim;
        std::shared_ptr<BitmapData> data;
    };
    auto held = std::make_shared<Held>(Held{std::move(claim), std::move(data)});
    // The returned pointer addresses the pixels but counts references on Held, so the last copy to
    // go releases both.
    return std::shared_ptr<BitmapData>(held, held->data.get());
}
}  // namespace

MovieCatalog::MovieCatalog(std::shared_ptr<const movie::MovieData> data)
    : data_(std::move(data)), domain_(Domain::current()) {}

MovieCatalog::~MovieCatalog() {
    abandonDecoding();
    // Withdraws the unload callback, which is registered only once a picture has gone to the
    // workers.
    if (domain_ && unloadHook_) domain_->forget(unloadHook_);
}

std::shared_ptr<DisplayObject> MovieCatalog::makeBitmap(const movie::BitmapSymbol& b) {
    // Decoded when an instance first shows, once per asset; every instance shares the pixels.
    return std::make_shared<Bitmap>(std::make_shared<MoviePicture>(weak_from_this(), &b), b.width, b.height,
                                    true);
}

// Returns the picture at once, decoding on the calling thread if needed. A failure is settled as
// done with null data, so later calls return null without another attempt or trace line.
std::shared_ptr<BitmapData> MovieCatalog::picture(const movie::BitmapSymbol& b) {
    Picture& slot = pictures_[b.asset];
    if (slot.state == Picture::State::decoding) {
        if (auto decoder = decoder_.lock()) decoder->finish(slot.work);  // settles the slot
        if (slot.state == Picture::State::decoding) {
            // Its work went with the player: decoded here after all.
            slot.claim.reset();
            slot.state = Picture::State::untried;
        }
    }
    if (slot.state == Picture::State::done) return slot.data;
    std::string why;
    // The claim is counted in pixels, and width is widened before the multiplication: 70000 by
    // 70000 gives 4,900,000,000, which does not fit in 32 bits.
    std::unique_ptr<PictureBudget::Claim> claim = budget_.claim(std::int64_t(b.width) * b.height, &why);
    if (!claim) {
        trace(notShown(b) + why);
        settle(slot, nullptr);
        return nullptr;
    }
    std::shared_ptr<BitmapData> decoded = decodeImage(b.data.bytes());
    if (!decoded) {
        // A damaged archive entry reads as empty, and the archive said so already.
        if (!b.data.bytes().empty()) trace(notShown(b) + "it cannot be decoded");
        settle(slot, nullptr);
        return nullptr;
    }
    settle(slot, holding(std::move(claim), std::move(decoded)));
    return slot.data;
}

// Delivers the picture through ready, either before returning or when a worker has finished. The
// first request for an untried picture starts the work, and later ones join the slot's waiting
// list. The copy size is the scaled size this requester wants besides the full picture.
void MovieCatalog::requestPicture(const movie::BitmapSymbol& b, int copyWidth, int copyHeight,
                                  std::function<void(Bitmap::Decoded)> ready) {
    Picture& slot = pictures_[b.asset];
    // Done includes failed: data is then null, and the requester learns so at once.
    if (slot.state == Picture::State::done) {
        ready({slot.data, nullptr});
        return;
    }
    if (slot.state == Picture::State::decoding) {
        // Each waiter keeps its own copy size, but the work already started makes a copy for the
        // first request's size only.
        slot.waiting.push_back({copyWidth, copyHeight, std::move(ready)});
        return;
    }
    Player* player = Player::current();
    std::shared_ptr<PictureDecoder> decoder = player ? pictureWorkers(*player) : nullptr;
    // Without workers, or with the domain no longer alive, the picture is decoded here and ready
    // runs before the return.
    if (!decoder || !Domain::isAlive(domain_)) {
        ready({picture(b), nullptr});
        return;
    }
    // The claim is taken now, in the order the pictures are first drawn, as when they are decoded here.
    std::string why;
    std::unique_ptr<PictureBudget::Claim> claim = budget_.claim(std::int64_t(b.width) * b.height, &why);
    if (!claim) {
        trace(notShown(b) + why);
        // This request has not joined the waiting list yet, so settle does not answer it and ready
        // is called separately.
        settle(slot, nullptr);
        ready({});
        return;
    }
    // Read here: the movie's archive is read on the event thread only.
    std::shared_ptr<const std::vector<std::uint8_t>> file = b.data.buffer();
    if (!file || file->empty()) {
        settle(slot, nullptr);  // a damaged entry, which the archive has said
        ready({});
        return;
    }
    // Registered once per catalog, not per picture. The hook holds the catalog weakly, so the
    // domain does not keep the movie's data alive.
    if (domain_ && !unloadHook_)
        unloadHook_ = domain_->onUnload([weak = weak_from_this()] {
            if (auto catalog = weak.lock()) catalog->abandonDecoding();
        });
    decoder_ = decoder;
    // The slot is filled before the work starts, because pictureDecoded ignores a result whose
    // slot is not in the decoding state.
    slot.state = Picture::State::decoding;
    slot.claim = std::move(claim);
    slot.waiting.push_back({copyWidth, copyHeight, std::move(ready)});
    PictureDecoder::Work work;
    work.file = std::move(file);
    work.copyWidth = copyWidth;
    work.copyHeight = copyHeight;
    // The raw symbol pointer is used only after the catalog has been locked, and the catalog holds
    // the data the symbol lives in.
    slot.work =
        decoder->start(std::move(work), [weak = weak_from_this(), symbol = &b](PictureDecoder::Work& made) {
            if (auto catalog = weak.lock()) catalog->pictureDecoded(*symbol, made);
        });
}

void MovieCatalog::pictureDecoded(const movie::BitmapSymbol& b, PictureDecoder::Work& made) {
    auto it = pictures_.find(b.asset);
    // A result can arrive for a slot that was abandoned or settled in the meantime; it is dropped.
    if (it == pictures_.end() || it->second.state != Picture::State::decoding) return;
    Picture& slot = it->second;
    // The movie's pictures are let go at its unload; nothing decoded for it shows after that.
    if (!Domain::isAlive(domain_)) {
        abandonDecoding();
        return;
    }
    // The claim passes from the slot to the pixels, so the budget stays charged while the picture
    // is held. If decoding failed, it is released on return.
    std::unique_ptr<PictureBudget::Claim> claim = std::move(slot.claim);
    if (!made.picture) {
        trace(notShown(b) + "it cannot be decoded");
        settle(slot, nullptr);
        return;
    }
    settle(slot, holding(std::move(claim), std::move(made.picture)), &made);
}

// Ends a slot's work with a picture or with null, and answers everyone waiting. The made argument
// is given only when a worker did the decoding, since only then can there be a scaled copy.
void MovieCatalog::settle(Picture& slot, std::shared_ptr<BitmapData> data, const PictureDecoder::Work* made) {
    slot.state = Picture::State::done;
    slot.data = std::move(data);
    slot.work = 0;
    slot.claim.reset();
    // The list is moved out and the state is already done before the callbacks run, so one that
    // asks for the same picture again is answered at once and does not extend the list being
    // walked.
    std::vector<Waiting> waiting = std::move(slot.waiting);
    slot.waiting.clear();
    for (auto& w : waiting) {
        // With a copy made at 64x64, a waiter that asked for 64x64 receives it, while one that
        // asked for 32x32 gets the full picture and a null copy.
        const bool copyFits =
            made && made->copy && w.copyWidth == made->copyWidth && w.copyHeight == made->copyHeight;
        w.ready({slot.data, copyFits ? made->copy : nullptr});
    }
}

// Returns every decoding slot to untried, releasing its claim and dropping its callbacks without
// calling them. Finished slots keep their pixels. A second call finds nothing left to do, so the
// unload hook and the destructor may both run it.
void MovieCatalog::abandonDecoding() {
    auto decoder = decoder_.lock();
    for (auto& [asset, slot] : pictures_) {
        if (slot.state != Picture::State::decoding) continue;
        if (decoder) decoder->cancel(slot.work);
        slot.state = Picture::State::untried;
        slot.work = 0;
        slot.claim.reset();
        slot.waiting.clear();
    }
}

std::shared_ptr<DisplayObject> MovieCatalog::makeText(const movie::TextSymbol& t) {
    auto field = std::make_shared<TextField>();
    TextFormat f;
    // The author's family first; the field falls back to the CJK families itself.
    if (!t.font.empty() && t.font != "Sans") f.font = t.font;
    f.size = t.size;
    f.color = t.color;
    f.bold = t.bold;
    f.align = t.align == movie::TextAlign::Center  ? TextAlign::center
              : t.align == movie::TextAlign::Right ? TextAlign::right
                                                   : TextAlign::left;
    field->setDefaultTextFormat(f);
    field->setType(t.type == movie::TextType::Input ? "input" : "dynamic");
    field->setMultiline(t.multiline);
    field->setWordWrap(t.wordWrap);
    field->setSelectable(t.selectable);
    field->setSize(t.width, t.height);
    if (t.border) {
        field->setBorder(true);
        field->setBorderColor(*t.border);
    }
    if (t.background) {
        field->setBackground(true);
        field->setBackgroundColor(*t.background);
    }
    // The text goes in last, when the format, type, wrapping and size are already set.
    field->setText(t.text);
    return field;
}

// Builds a new object for a symbol on each call, while timelines and decoded pictures come from
// the caches. An unknown id, a sound or a class the registry cannot create gives null, so callers
// must check.
std::shared_ptr<DisplayObject> MovieCatalog::instantiate(const std::string& id) {
    const movie::Symbol* sym = data_->findSymbol(id);
    if (!sym) return nullptr;
    switch (sym->kind()) {
        case movie::SymbolKind::Clip: {
            const auto& c = std::get<movie::ClipSymbol>(sym->content);
            std::shared_ptr<MovieClip> mc = c.className.empty() ? std::make_shared<MovieClip>()
                                                                : ClassRegistry::global().create(c.className);
            if (!mc) return nullptr;
            startClip(*mc, timelineFor(id, c.timeline));
            return mc;
        }
        case movie::SymbolKind::Button: {
            const auto& b = std::get<movie::ButtonSymbol>(sym->content);
            // Builds one button state as a plain sprite. It has no timeline, so the frame range
            // and keys of its placements go unused and only the base values are applied. A state
            // without placements is null, and a placement whose symbol cannot be created is
            // skipped.
            auto state = [&](const std::vector<movie::Placement>& ps) -> std::shared_ptr<DisplayObject> {
                if (ps.empty()) return nullptr;
                auto s = std::make_shared<Sprite>();
                for (const auto& p : ps) {
                    TimelinePlacement conv = convert(p);
                    auto child = conv.create ? conv.create() : nullptr;
                    if (!child) continue;
                    child->setName(conv.name);
                    child->setX(conv.x);
                    child->setY(conv.y);
                    child->setScaleX(conv.scaleX);
                    child->setScaleY(conv.scaleY);
                    child->setRotation(conv.rotation);
                    child->setAlpha(conv.alpha);
                    // The qualified name calls the base class version directly, bypassing an
                    // override in the child's own class.
                    child->DisplayObject::setVisible(conv.visible);
                    if (conv.color) child->setColorTransform(*conv.color);
                    s->addChild(child);
                }
                return s;
            };
            auto button = std::make_shared<SimpleButton>();
            button->setStates(state(b.up), state(b.over), state(b.down), state(b.hit));
            return button;
        }
        case movie::SymbolKind::Shape: {
            auto shape = std::make_shared<Shape>();
            drawShape(shape->graphics(), std::get<movie::ShapeSymbol>(sym->content));
            return shape;
        }
        case movie::SymbolKind::Bitmap:
            return makeBitmap(std::get<movie::BitmapSymbol>(sym->content));
        case movie::SymbolKind::Text:
            return makeText(std::get<movie::TextSymbol>(sym->content));
        case movie::SymbolKind::Sound:
            return nullptr;
    }
    return nullptr;
}

// On failure root stays null and error says why, so callers test root. The library holds the
// catalog, and the catalog holds the movie's data, so keeping the library keeps both.
BuiltMovie buildMovie(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                      const std::function<void(MovieClip&, const std::shared_ptr<Library>&)>& beforeStart) {
    BuiltMovie out;
    auto parsed = movie::parseMovie(std::move(bytes));
    if (!parsed.ok()) {
        out.error = parsed.error;
        return out;
    }
    auto data = parsed.movie;
    std::string missing;
    if (!classesKnown(*data, missing)) {
        out.error = "unknown class '" + missing + "'";
        return out;
    }
    auto catalog = std::make_shared<MovieCatalog>(data);
    std::shared_ptr<MovieClip> root = data->documentClass.empty()
                                          ? std::make_shared<MovieClip>()
                                          : ClassRegistry::global().create(data->documentClass);
    // The names were checked above, but create can still return null, which is reported the same
    // way.
    if (!root) {
        out.error = "unknown class '" + data->documentClass + "'";
        return out;
    }
    out.library = std::make_shared<Library>(catalog);
    // Must come before startClip, which runs onConstructed: the caller attaches its loader info
    // and library here, so the root's start logic can already use them.
    if (beforeStart) beforeStart(*root, out.library);
    catalog->startClip(*root, catalog->mainTimeline());
    out.root = root;
    out.width = data->width;
    out.height = data->height;
    out.frameRate = data->frameRate;
    return out;
}

}  // namespace rt::detail
