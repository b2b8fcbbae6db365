/*
 * Checks the movie parser from both sides: a movie built in memory must survive packing and
 * parsing unchanged, and damaged input must give an error with the expected text. Most rejection
 * cases start from the valid base document, change one thing in its JSON, pack it with archiveOf
 * and look for a part of the message in the parse error. Faults of the zip container cannot be
 * made that way, so a second table edits archive bytes directly. Defaults, export lookup and
 * motion keys between frames have their own tests.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "MovieTestFiles.h"
#include "rt/MovieData.h"
#include "rt/MoviePack.h"

using namespace rt::movie;
using movie_test::archiveOf;
using movie_test::baseDocument;
using movie_test::bytesOf;
using nlohmann::json;

namespace {

// Leaves the other fields at their defaults, so a test sets only what it wants to see in the
// result.
Placement placed(std::string symbol, int from, int to) {
    Placement p;
    p.symbol = std::move(symbol);
    p.from = from;
    p.to = to;
    return p;
}

// Uses every kind of symbol, drawing command and action, so that a field the writer or reader drops shows up.
MovieData everything() {
    MovieData m;
    m.width = 1024;
    // The half checks that the stage size is carried as a fraction and not rounded to a whole
    // number.
    m.height = 768.5;
    m.frameRate = 30;
    m.documentClass = "ContentPage";

    ShapeSymbol shape;
    shape.commands = {shape::LineStyle{2.5, 0x102030, 0.5},
                      shape::BeginFill{0xff8800, 1},
                      shape::MoveTo{1, 2},
                      shape::LineTo{3, 4},
                      shape::CurveTo{5, 6, 7, 8},
                      shape::EndFill{},
                      shape::DrawRect{0, 0, 10, 20},
                      shape::DrawRoundRect{0, 0, 10, 20, 4, 6},
                      shape::DrawCircle{5, 5, 3},
                      shape::DrawEllipse{0, 0, 8, 4}};
    // The map key and the symbol's own id must agree, since the parsed movie is compared as a
    // whole. The second field is the export name, and an empty one means the symbol is not
    // exported.
    m.library["shape"] = {"shape", "", shape};

    // Both bitmaps below hold this one buffer and name the same file, which lets the round trip
    // check that the parser shares the bytes again instead of loading them twice.
    const SharedBytes png(movie_test::pngHeader(16, 9));
    m.library["pic"] = {"pic", "Pic", BitmapSymbol{"images/pic.png", 16, 9, png}};
    m.library["pic2"] = {"pic2", "", BitmapSymbol{"images/pic.png", 16, 9, png}};
    m.library["snd"] = {"snd", "sound_btn",
                        SoundSymbol{"sounds/a.wav", SharedBytes(movie_test::wavHeader())}};

    TextSymbol text;
    text.width = 300;
    text.height = 40;
    // Outer spaces, a line break and characters outside ASCII would show trimming or a wrong
    // encoding on the way through JSON.
    text.text = "  two\nlines \u4e2d\u6587  ";
    text.type = TextType::Input;
    text.multiline = text.wordWrap = text.bold = true;
    text.selectable = false;
    text.font = "Noto Sans CJK TC";
    text.size = 18;
    text.color = 0x336699;
    text.align = TextAlign::Right;
    text.border = 0x000000;
    text.background = 0xffffff;
    m.library["label"] = {"label", "", text};

    ButtonSymbol button;
    // The over and down states differ from up on purpose: the parser fills a missing state from
    // up, so a state lost in writing would otherwise come back equal and go unnoticed.
    button.up = {placed("shape", 1, 1)};
    button.over = {placed("shape", 1, 1), placed("label", 1, 1)};
    button.over[1].transform = {3, 4, 1, 1, 0};
    button.down = {placed("pic", 1, 1)};
    button.hit = {placed("shape", 1, 1)};
    m.library["btn"] = {"btn", "", button};

    ClipSymbol tab;
    tab.className = "tapClass";
    tab.timeline.frames = 3;
    tab.timeline.placements = {placed("btn", 1, 3), placed("pic2", 2, 3)};
    tab.timeline.placements[0].name = "btn_close";
    tab.timeline.actions[1] = {action::Stop{}};
    // Actions are keyed by frame number, counted from 1, and kept as a list, so the order of two
    // actions on one frame is part of the comparison.
    tab.timeline.actions[3] = {action::Dispatch{"overAni", true}, action::GotoAndStop{1}};
    tab.timeline.sound = BoundSound{"snd", 2};
    m.library["tab"] = {"tab", "tapClass", tab};

    m.timeline.frames = 10;
    Placement moving = placed("tab", 1, 10);
    moving.name = "mc_tab";
    moving.transform = {10, 20, 2, 0.5, 45};
    moving.alpha = 0.25;
    moving.visible = false;
    moving.colorTransform = ColorTransform{0.5, 0.5, 0.5, 1, 10, 20, 30, 0};
    // The first key repeats the placement's own transform and alpha, and the keys sit on frames 1
    // and 10, the two ends of its range. Keys outside the range would be rejected when parsing.
    moving.keys = {{1, {10, 20, 2, 0.5, 45}, 0.25}, {10, {110, 20, 1, 1, 90}, 1}};
    m.timeline.placements = {moving, placed("shape", 4, 6)};
    m.timeline.actions[5] = {action::Play{}, action::GotoAndPlay{2}};
    m.timeline.actions[10] = {action::Stop{}};
    m.timeline.sound = BoundSound{"snd", 1};
    return m;
}

}  // namespace

TEST(MovieParse, PackThenParseGivesTheSameMovie) {
    const MovieData original = everything();
    const PackResult packed = packMovie(original);
    ASSERT_TRUE(packed.ok()) << packed.error;
    const ParseResult parsed = parseMovie(packed.bytes);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    // Compares the whole movie by value, so a new field is covered only if everything() sets it to
    // something other than its default. The JSON is printed on failure to show which part was
    // lost.
    EXPECT_EQ(*parsed.movie, original) << movieJson(*parsed.movie);

    // Symbols naming one file share its bytes, and equal input packs to equal bytes.
    const auto& a = std::get<BitmapSymbol>(parsed.movie->findSymbol("pic")->content).data;
    const auto& b = std::get<BitmapSymbol>(parsed.movie->findSymbol("pic2")->content).data;
    EXPECT_TRUE(a.sameBuffer(b));
    EXPECT_EQ(packMovie(original).bytes, packed.bytes);
}

TEST(MovieParse, ExportLookupIsCaseSensitive) {
    const ParseResult r = parseMovie(packMovie(everything()).bytes);
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_NE(r.movie->findExport("sound_btn"), nullptr);
    EXPECT_EQ(r.movie->findExport("sound_btn")->kind(), SymbolKind::Sound);
    EXPECT_EQ(r.movie->findExport("Sound_btn"), nullptr);
    // Several symbols here have an empty export name, and a lookup of the empty string must not
    // return one of them.
    EXPECT_EQ(r.movie->findExport(""), nullptr);
    // The id and the export name of this symbol differ, which shows that the lookup goes by export
    // name and still leads to the right symbol.
    EXPECT_EQ(r.movie->findExport("tapClass")->id, "tab");
}

TEST(MovieParse, FillsDefaultsFromTheDocument) {
    json doc = baseDocument();
    doc["library"]["txt"] = json::parse(R"({"kind": "text", "text": "  keep  me  "})");
    // This becomes placements[2], after the two of the base document. It sets x on the placement,
    // y only on the first key and alpha only on the second, so each value below can be traced to
    // the place it came from.
    doc["timeline"]["placements"].push_back(json::parse(
        R"({"symbol": "box", "x": 5, "tint": {"color": "#ff0080", "amount": 0.5},
            "keys": [{"frame": 1, "y": 10}, {"frame": 2, "alpha": 0}]})"));
    const ParseResult r = parseMovie(archiveOf(doc));
    ASSERT_TRUE(r.ok()) << r.error;
    const MovieData& m = *r.movie;
    EXPECT_EQ(m.frameRate, 24);
    EXPECT_EQ(m.documentClass, "");

    const auto& pic = std::get<BitmapSymbol>(m.findSymbol("pic")->content);
    // The document does not need to state a picture's size; 4 by 3 is read from the header of the
    // packed file.
    EXPECT_EQ(pic.width, 4);
    EXPECT_EQ(pic.height, 3);
    EXPECT_EQ(std::get<TextSymbol>(m.findSymbol("txt")->content).text, "  keep  me  ");

    // Missing button states show the up state; a missing hit state uses up too, a given one is kept.
    const auto& button = std::get<ButtonSymbol>(m.findSymbol("btn_play")->content);
    ASSERT_EQ(button.up.size(), 1u);
    EXPECT_EQ(button.over, button.up);
    EXPECT_EQ(button.down, button.up);
    ASSERT_EQ(button.hit.size(), 1u);
    EXPECT_EQ(button.hit[0].symbol, "pic");

    const auto& placements = m.timeline.placements;
    EXPECT_EQ(placements[0].from, 1);
    EXPECT_EQ(placements[0].to, 2);
    EXPECT_EQ(placements[1].from, 2);

    const Placement& tinted = placements[2];
    ASSERT_TRUE(tinted.colorTransform);
    // A tint of amount 0.5 scales the colour channels by 1 - 0.5 = 0.5 and adds half of the tint
    // colour: red 0xff gives 255 * 0.5 = 127.5, green 0 gives 0, and blue 0x80 gives 128 * 0.5 =
    // 64. Alpha keeps its multiplier of 1.
    EXPECT_EQ(tinted.colorTransform->redMultiplier, 0.5);
    EXPECT_EQ(tinted.colorTransform->redOffset, 127.5);
    EXPECT_EQ(tinted.colorTransform->greenOffset, 0);
    EXPECT_EQ(tinted.colorTransform->blueOffset, 64);
    EXPECT_EQ(tinted.colorTransform->alphaMultiplier, 1);
    // A key keeps what it does not say from the key before it, and the first key from the placement.
    ASSERT_EQ(tinted.keys.size(), 2u);
    EXPECT_EQ(tinted.keys[0].transform.x, 5);
    EXPECT_EQ(tinted.keys[0].transform.y, 10);
    EXPECT_EQ(tinted.keys[1].transform.y, 10);
    // An alpha of 0 that is written out must be kept and not taken for a missing value.
    EXPECT_EQ(tinted.keys[1].alpha, 0);
}

TEST(MovieParse, MotionKeysInterpolateLinearlyAndHoldOutsideTheKeys) {
    Placement p = placed("box", 1, 30);
    p.transform = {7, 7, 1, 1, 0};
    // Without keys the placement's own transform holds on every frame.
    EXPECT_EQ(placementStateAt(p, 12).transform, p.transform);

    // Once there are keys, the 7, 7 set above no longer counts: frame 1 lies before the first key
    // and shows that key's state, and frame 30 shows that of the last.
    p.keys = {{5, {0, 0, 1, 1, 0}, 1}, {15, {100, -50, 2, 3, 90}, 0}, {25, {100, 0, 1, 1, 0}, 1}};
    EXPECT_EQ(placementStateAt(p, 1), (PlacementState{{0, 0, 1, 1, 0}, 1}));
    // Frame 10 is halfway between the keys at 5 and 15, so x is 0 + 100 * 0.5 = 50, y is -25, the
    // scales are 1.5 and 2, the angle is 45 and alpha is 0.5. These values are exact in binary,
    // which is why plain equality works.
    EXPECT_EQ(placementStateAt(p, 10), (PlacementState{{50, -25, 1.5, 2, 45}, 0.5}));
    EXPECT_EQ(placementStateAt(p, 15), (PlacementState{{100, -50, 2, 3, 90}, 0}));
    EXPECT_EQ(placementStateAt(p, 30), (PlacementState{{100, 0, 1, 1, 0}, 1}));
}

namespace {

struct BadDocument {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    // Edits a fresh copy of the valid base document in place. It should break one rule only, or
    // another error may be reported first.
    std::function<void(json&)> change;
    const char* message;  // a part of the expected error
};

// GoogleTest finds this by argument type and uses it when it prints a parameter; without it the
// struct would be shown as raw bytes.
void PrintTo(const BadDocument& c, std::ostream* os) {
    *os << c.name;
}

class MovieRejectsDocument : public testing::TestWithParam<BadDocument> {};

}  // namespace

TEST_P(MovieRejectsDocument, WithAClearMessage) {
    json doc = baseDocument();
    GetParam().change(doc);
    const ParseResult r = parseMovie(archiveOf(doc));
    EXPECT_FALSE(r.ok());
    // A failed parse must not hand back a half-built movie.
    EXPECT_EQ(r.movie, nullptr);
    // Searches for a part of the message, so a row can leave out the wording it does not care
    // about, but it should keep enough to tell its error from similar ones.
    EXPECT_NE(r.error.find(GetParam().message), std::string::npos) << r.error;
}

// Many messages start with the place of the fault, such as the symbol id or the placement's index
// and name, and the rows check that path as well as the rule. To add a case, name one change to
// the base document and the part of the message that identifies it.
INSTANTIATE_TEST_SUITE_P(
    Table, MovieRejectsDocument,
    testing::Values(
        BadDocument{"StageWidthZero", [](json& d) { d["width"] = 0; },
                    "stage width must be greater than 0 and at most 8192 (got 0)"},
        BadDocument{"StageTooHigh", [](json& d) { d["height"] = 9000; },
                    "stage height must be greater than 0"},
        BadDocument{"NoStageSize", [](json& d) { d.erase("height"); }, "movie.json: missing field 'height'"},
        BadDocument{"FrameRateZero", [](json& d) { d["frameRate"] = 0; }, "frameRate must be from 1 to 120 (got 0)"},
        // A page at one frame in 1e300 seconds would never show its next frame.
        BadDocument{"FrameRateTiny", [](json& d) { d["frameRate"] = 1e-300; }, "frameRate must be from 1 to 120"},
        BadDocument{"FrameRateBelowOne", [](json& d) { d["frameRate"] = 0.99; }, "frameRate must be from 1 to 120"},
        BadDocument{"FrameRateTooHigh", [](json& d) { d["frameRate"] = 121; }, "frameRate must be from 1 to 120"},
        BadDocument{"OtherFormat", [](json& d) { d["format"] = 2; }, "format must be 1"},
        BadDocument{"UnknownField", [](json& d) { d["timeline"]["placements"][0]["scalex"] = 2; },
                    "timeline: placements[0] ('mc'): unknown field 'scalex'"},
        BadDocument{"UnknownButtonStateSymbol", [](json& d) { d["library"]["btn_play"]["hit"] = "x"; },
                    "library symbol 'btn_play': button state 'hit' refers to unknown symbol 'x'"},
        BadDocument{"UnknownPlacedSymbol", [](json& d) { d["timeline"]["placements"][1]["symbol"] = "nope"; },
                    "timeline: placements[1] refers to unknown symbol 'nope'"},
        BadDocument{"PlacedSound", [](json& d) { d["timeline"]["placements"][1]["symbol"] = "snd"; },
                    "places sound symbol 'snd'"},
        BadDocument{"BoundSoundNotASound",
                    [](json& d) {
                        // The symbol exists but is of the wrong kind, so finding the name is not
                        // enough; its kind has to be checked as well.
                        d["timeline"]["sound"] = {{"symbol", "box"}};
                    },
                    "timeline: sound: symbol 'box' is a shape, not a sound"},
        BadDocument{"SymbolCycle",
                    [](json& d) {
                        // The new clip placing 'anim' is allowed by itself. Only the placement
                        // added to 'anim' next closes the loop. The innermost braces make an
                        // object and the pair around them a list, because placements must be a
                        // list even for one item.
                        d["library"]["other"] = {{"kind", "clip"},
                                                 {"timeline", {{"placements", {{{"symbol", "anim"}}}}}}};
                        d["library"]["anim"]["timeline"]["placements"].push_back({{"symbol", "other"}});
                    },
                    "library symbol 'anim' contains itself: 'anim' -> 'other' -> 'anim'"},
        BadDocument{"ButtonContainsItself", [](json& d) { d["library"]["btn_play"]["over"] = "btn_play"; },
                    "contains itself"},
        BadDocument{
            "SymbolsNestTooDeep",
            [](json& d) {
                // Builds a chain of 40 clips in which c0 places c1 and so on until c39 places the
                // shape 'box'. There is no cycle in it, so only the depth limit of 32 can reject
                // it.
                for (int i = 0; i < 40; ++i)
                    d["library"]["c" + std::to_string(i)] = {
                        {"kind", "clip"},
                        {"timeline",
                         {{"placements", {{{"symbol", i == 39 ? "box" : "c" + std::to_string(i + 1)}}}}}}};
            },
            "symbols nest deeper than 32 levels"},
        BadDocument{"AssetPathWithDotDot",
                    [](json& d) { d["library"]["pic"]["asset"] = "images/../../pic.png"; },
                    "library symbol 'pic': asset path 'images/../../pic.png' contains '..'"},
        BadDocument{"AbsoluteAssetPath", [](json& d) { d["library"]["pic"]["asset"] = "/etc/pic.png"; },
                    "must be relative"},
        BadDocument{"BackslashInAssetPath", [](json& d) { d["library"]["snd"]["asset"] = "a\\snd.wav"; },
                    "contains a backslash"},
        BadDocument{"MissingAsset", [](json& d) { d["library"]["pic"]["asset"] = "other.png"; },
                    "library symbol 'pic': asset 'other.png' is not in the movie"},
        BadDocument{"NotAPicture", [](json& d) { d["library"]["pic"]["asset"] = "snd.wav"; },
                    "is not a PNG or JPEG picture"},
        BadDocument{"StatedSizeDiffers", [](json& d) { d["library"]["pic"]["width"] = 5; },
                    "states 5x3 but picture 'pic.png' is 4x3"},
        BadDocument{"NotASound", [](json& d) { d["library"]["snd"]["asset"] = "pic.png"; },
                    "is not a WAV, OGG, FLAC or MP3 sound"},
        BadDocument{"FrameRangeOutsideTimeline", [](json& d) { d["timeline"]["placements"][1]["to"] = 3; },
                    "timeline: placements[1]: frame range 2..3 is outside the timeline's frames 1..2"},
        BadDocument{"FrameRangeReversed",
                    [](json& d) {
                        // Both numbers lie within the timeline's frames 1..2, so only their order
                        // is wrong.
                        d["timeline"]["placements"][1]["from"] = 2;
                        d["timeline"]["placements"][1]["to"] = 1;
                    },
                    "frame range 2..1"},
        BadDocument{"KeyOutsideRange",
                    [](json& d) {
                        // Frame 1 is on the timeline, but this placement covers frame 2 only; keys
                        // are held to the range of their placement.
                        d["timeline"]["placements"][1]["keys"] = {{{"frame", 1}}};
                    },
                    "keys[0]: frame must be from 2 to 2 (got 1)"},
        BadDocument{"KeysOutOfOrder",
                    [](json& d) {
                        // Both frames are inside the placement's range, which leaves the order as
                        // the only fault. Keys must rise strictly from one to the next.
                        d["timeline"]["placements"][0]["keys"] = {{{"frame", 2}}, {{"frame", 1}}};
                    },
                    "keys[1]: frame 1 must come after the previous key's frame 2"},
        BadDocument{"ActionOnMissingFrame", [](json& d) { d["timeline"]["actions"][0]["frame"] = 3; },
                    "timeline: actions[0]: frame must be from 1 to 2 (got 3)"},
        BadDocument{"GotoOutsideTimeline",
                    [](json& d) {
                        // Replaces the whole list, so the action sits on a valid frame and only
                        // its target, 9 on a timeline of 2 frames, is out of range.
                        d["timeline"]["actions"] = {{{"frame", 1}, {"action", "gotoAndStop"}, {"target", 9}}};
                    },
                    "target must be from 1 to 2 (got 9)"},
        BadDocument{"UnknownAction", [](json& d) { d["timeline"]["actions"][0]["action"] = "eval"; },
                    "action 'eval' is not one of stop, play, gotoAndPlay, gotoAndStop, dispatch"},
        BadDocument{"TooManyActionsOnAFrame",
                    [](json& d) {
                        // The limit is 256 actions on a frame, so these 256 go over it only
                        // together with the action that the base document already has on frame 2.
                        for (int i = 0; i < 256; ++i)
                            d["timeline"]["actions"].push_back({{"frame", 2}, {"action", "play"}});
                    },
                    "frame 2 has more than 256 actions"},
        BadDocument{"HugeNumber", [](json& d) { d["timeline"]["placements"][0]["x"] = 1e300; },
                    "placements[0] ('mc'): x must be from -1000000 to 1000000"},
        BadDocument{"FractionalFrames", [](json& d) { d["timeline"]["frames"] = 1.5; },
                    "timeline: frames must be a whole number"},
        BadDocument{"TooManyFrames", [](json& d) { d["timeline"]["frames"] = 100001; },
                    "frames must be from 1 to 100000"},
        BadDocument{"AlphaAboveOne", [](json& d) { d["timeline"]["placements"][0]["alpha"] = 1.5; },
                    "alpha must be from 0 to 1"},
        BadDocument{"BadColour",
                    [](json& d) {
                        // A drawing command is a list of its name followed by its arguments, and
                        // the message counts arguments from 1 without the name.
                        d["library"]["box"]["commands"][0] = {"beginFill", "red"};
                    },
                    "commands[0] (beginFill) argument 1 must be a colour written \"#RRGGBB\""},
        BadDocument{"UnknownDrawingCommand",
                    [](json& d) {
                        d["library"]["box"]["commands"][0] = {"arcTo", 1, 2};
                    },
                    "commands[0] (arcTo) is not a drawing command"},
        BadDocument{"WrongArgumentCount",
                    [](json& d) {
                        // Gives two of the four arguments. The message lists the expected ones by
                        // name, so the author of a movie can see what is missing.
                        d["library"]["box"]["commands"][1] = {"drawRect", 1, 2};
                    },
                    "commands[1] (drawRect) takes (x, y, width, height)"},
        BadDocument{"UnknownKind", [](json& d) { d["library"]["box"]["kind"] = "movie"; },
                    "library symbol 'box': kind 'movie' is not one of"},
        BadDocument{"SharedExportName", [](json& d) { d["library"]["pic"]["export"] = "Snd"; },
                    "library symbols 'pic' and 'snd' share the export name 'Snd'"},
        BadDocument{"EmptyClassName", [](json& d) { d["documentClass"] = ""; },
                    "documentClass must not be empty"},
        BadDocument{"TextTypeUnknown",
                    [](json& d) {
                        d["library"]["t"] = {{"kind", "text"}, {"type", "static"}};
                    },
                    "library symbol 't': type must be \"dynamic\" or \"input\""},
        BadDocument{"LongString",
                    [](json& d) {
                        // 70000 ASCII characters take 70000 bytes, which is more than 64 KiB =
                        // 65536.
                        d["library"]["t"] = {{"kind", "text"}, {"text", std::string(70000, 'a')}};
                    },
                    "library symbol 't': text is longer than 64 KiB"},
        BadDocument{"TimelineNotAnObject", [](json& d) { d["timeline"] = 3; }, "timeline must be an object"}),
    [](const testing::TestParamInfo<BadDocument>& info) { return std::string(info.param.name); });

namespace {

// Sets the uncompressed size that the first `entries` files declare, in the local headers and in the zip
// directory. The test archives hold no bytes that look like header signatures.
void declareEntrySize(std::vector<uint8_t>& zip, uint32_t size, int entries = 1) {
    // Overwrites four bytes where they stand, so the archive keeps its length and its offsets stay
    // valid.
    auto put = [&](size_t at) { std::memcpy(zip.data() + at, &size, 4); };  // zip fields are little-endian
    // A zip file describes an entry twice, once before its data and once in the directory at the
    // end. Counting the two kinds apart lets the first `entries` of both be changed, so the two
    // records still agree with each other.
    int local = 0, central = 0;
    for (size_t i = 0; i + 4 <= zip.size(); ++i) {
        if (zip[i] != 'P' || zip[i + 1] != 'K') continue;
        // PK 3 4 starts a local header, with the uncompressed size 22 bytes in. The counter moves
        // only when the signature has matched, because && stops at the first false part.
        if (zip[i + 2] == 3 && zip[i + 3] == 4 && local++ < entries) put(i + 22);
        // PK 1 2 starts a directory record, where the same field is 24 bytes in. The compressed
        // size is left as it was in both places.
        if (zip[i + 2] == 1 && zip[i + 3] == 2 && central++ < entries) put(i + 24);
    }
}

std::vector<uint8_t> storedMovieJson(const std::string& text) {
    // A name ending in .png is stored uncompressed by writeArchive; rename it to movie.json afterwards.
    std::vector<uint8_t> zip = writeArchive({{"movie.jpng", bytesOf(text)}});
    // The two names are both 10 bytes long, so the swap moves nothing. It has to reach the local
    // header and the directory alike, or the entry would carry two different names.
    for (size_t i = 0; i + 10 <= zip.size(); ++i)
        if (std::memcmp(zip.data() + i, "movie.jpng", 10) == 0) std::memcpy(zip.data() + i, "movie.json", 10);
    return zip;
}

}  // namespace

TEST(MovieParse, RejectsBrokenArchives) {
    const std::vector<uint8_t> good = archiveOf(baseDocument());
    // The cases below and the table of bad documents prove something only if the unchanged base
    // document is accepted.
    ASSERT_TRUE(parseMovie(good).ok());

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    // big.dat comes first because declareEntrySize changes entries from the front. It really holds
    // 3 bytes, so the error can only come from the size it declares.
    std::vector<uint8_t> hugeFirst =
        writeArchive({{"big.dat", {1, 2, 3}}, {"movie.json", bytesOf(baseDocument().dump())}});
    declareEntrySize(hugeFirst, 100'000'000);
    std::vector<ArchiveEntry> five;
    for (int i = 0; i < 5; ++i) five.push_back({"part" + std::to_string(i) + ".dat", {1, 2, 3}});
    five.push_back({"movie.json", bytesOf(baseDocument().dump())});
    std::vector<uint8_t> tooMuchInAll = writeArchive(five);
    // Each of the five parts declares 30 MiB. Four of them add up to 120 MiB, still under the
    // limit of 128, and the fifth brings the sum to 150. movie.json is the sixth entry and keeps
    // its true size.
    declareEntrySize(tooMuchInAll, 30u << 20, 5);
    std::vector<uint8_t> shortJson = storedMovieJson(baseDocument().dump());
    // The text is much longer than 10 bytes, so reading must stop with an error once the declared
    // size is passed.
    declareEntrySize(shortJson, 10);
    std::vector<uint8_t> longJson = storedMovieJson(baseDocument().dump());
    // The opposite case: the entry ends 100 bytes before its declared size. The dump gives the
    // same text each time, so its length here matches what was stored.
    declareEntrySize(longJson, static_cast<uint32_t>(baseDocument().dump().size() + 100));
    // The cases run from the container inwards: zip structure, declared sizes, a missing
    // movie.json, then its text. A zip file ends with the record that leads to its directory, so
    // losing the last byte is enough to break it. The byte 0xff never occurs in UTF-8, 1e999 is
    // written correctly but is too large for a double, and 100 nested lists go far past the limit
    // of 32.
    const std::vector<Case> cases = {
        {"empty buffer", {}, "the movie is empty"},
        {"garbage", bytesOf("this is not a movie, just some text that goes on for a while"),
         "not a valid zip archive"},
        {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2),
         "not a valid zip archive"},
        {"cut by one byte", std::vector<uint8_t>(good.begin(), good.end() - 1), "not a valid zip archive"},
        {"files declaring 150 MiB in all", tooMuchInAll, "declare more than 128 MiB uncompressed in all"},
        {"entry declaring 100 MB", hugeFirst,
         "archive entry 'big.dat' declares 100000000 bytes uncompressed"},
        {"entry shorter than it declares", longJson, "'movie.json' holds"},
        {"entry longer than it declares", shortJson, "'movie.json' holds more than the 10 bytes it declares"},
        {"no movie.json", writeArchive({{"pic.png", movie_test::pngHeader(1, 1)}}), "holds no movie.json"},
        {"bad JSON", writeArchive({{"movie.json", bytesOf("{\"format\": 1,")}}),
         "movie.json is not valid JSON"},
        {"not UTF-8", writeArchive({{"movie.json", bytesOf("{\"format\": \"\xff\"}")}}), "not valid JSON"},
        {"non-finite number",
         writeArchive({{"movie.json", bytesOf(R"({"format":1,"width":1e999,"height":1})")}}),
         "movie.json holds a number that is not finite"},
        {"nesting too deep",
         writeArchive({{"movie.json", bytesOf(std::string(100, '[') + std::string(100, ']'))}}),
         "nests objects and lists deeper than 32 levels"},
        {"not an object", writeArchive({{"movie.json", bytesOf("[1, 2]")}}), "movie.json must be an object"},
    };
    for (const Case& c : cases) {
        const ParseResult r = parseMovie(c.bytes);
        EXPECT_FALSE(r.ok()) << c.name;
        // These checks do not stop the loop, so one run reports every failing case, and the name
        // tells them apart.
        EXPECT_NE(r.error.find(c.message), std::string::npos) << c.name << ": " << r.error;
    }
}
