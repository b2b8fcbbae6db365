#include "MovieCatalog.h"

#include <set>

#include "rt/Bitmap.h"
#include "rt/BitmapData.h"
#include "rt/ClassRegistry.h"
#include "rt/ImageDecoder.h"
#include "rt/Library.h"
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
    g.endFill();
}

// Every class the movie names, so a load fails up front when one is unknown.
bool classesKnown(const movie::MovieData& data, std::string& missing) {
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
    std::weak_ptr<MovieCatalog> weak = weak_from_this();
    std::string symbol = p.symbol;
    out.create = [weak, symbol]() -> std::shared_ptr<DisplayObject> {
        auto catalog = weak.lock();
        return catalog ? catalog->instantiate(symbol) : nullptr;
    };
    return out;
}

std::shared_ptr<const TimelineDef> MovieCatalog::timelineFor(const std::string& id,
                                                             const movie::Timeline& t) {
    auto it = timelines_.find(id);
    if (it != timelines_.end()) return it->second;
    auto def = std::make_shared<TimelineDef>();
    def->frames = t.frames;
    def->frameRate = data_->frameRate;
    for (const auto& p : t.placements) def->placements.push_back(convert(p));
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

void MovieCatalog::startClip(MovieClip& clip, std::shared_ptr<const TimelineDef> def) {
    clip.setMovieOwner(shared_from_this());
    clip.initTimeline(std::move(def));
    clip.onConstructed();
}

std::optional<Sound> MovieCatalog::soundOf(const std::string& id) {
    const movie::Symbol* sym = data_->findSymbol(id);
    if (!sym || sym->kind() != movie::SymbolKind::Sound) return std::nullopt;
    auto& asset = sounds_[id];
    if (!asset) {
        // The archive's entry is read here, when the sound is first asked for.
        asset = std::make_shared<SoundAsset>(std::get<movie::SoundSymbol>(sym->content).data.buffer());
    }
    return asset->sound();
}

std::shared_ptr<DisplayObject> MovieCatalog::makeBitmap(const movie::BitmapSymbol& b) {
    // Decoded once per symbol; every instance shares the pixels.
    auto& data = bitmaps_[b.asset];
    if (!data) data = decodeImage(b.data.bytes());
    if (!data) return nullptr;
    return std::make_shared<Bitmap>(data, true);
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
    field->setText(t.text);
    return field;
}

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
    if (!root) {
        out.error = "unknown class '" + data->documentClass + "'";
        return out;
    }
    out.library = std::make_shared<Library>(catalog);
    if (beforeStart) beforeStart(*root, out.library);
    catalog->startClip(*root, catalog->mainTimeline());
    out.root = root;
    out.width = data->width;
    out.height = data->height;
    out.frameRate = data->frameRate;
    return out;
}

}  // namespace rt::detail
