// moviepack SRC_DIR OUT.movie   packs a movie source folder (movie.json and its assets)
// moviepack check FILE.movie    validates a movie file, decodes every picture and sound it holds, and prints
// a
//                               summary
// moviepack --help              prints the usage on standard output; a command line of another form is a
//                               usage error (exit 2)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "rt/ImageDecoder.h"
#include "rt/MovieData.h"
#include "rt/MoviePack.h"
#include "rt/PictureBudget.h"
#include "rt/SoundSource.h"

namespace {

namespace fs = std::filesystem;
using namespace rt::movie;

const char* const kUsage =
    "usage: moviepack SRC_DIR OUT.movie\n"
    "       moviepack check FILE.movie\n"
    "       moviepack --help\n";

int usage() {
    std::cerr << kUsage;
    return 2;
}

int help() {
    std::cout
        << kUsage
        << "\n"
           "  SRC_DIR OUT.movie   pack the movie source folder SRC_DIR (movie.json and its assets) into\n"
           "                      OUT.movie\n"
           "  check FILE.movie    check a movie file, decode every picture and sound it holds, and print\n"
           "                      a summary\n"
           "Exit status: 0 done, 1 the folder or the file was refused (the reason on standard error),\n"
           "2 a usage error.\n";
    return 0;
}

std::string summary(const MovieData& movie) {
    std::map<SymbolKind, int> counts;
    for (const auto& entry : movie.library) ++counts[entry.second.kind()];
    std::string kinds;
    for (const auto& [kind, n] : counts)
        kinds += (kinds.empty() ? "" : ", ") + std::to_string(n) + " " + std::string(symbolKindName(kind)) +
                 (n == 1 ? "" : "s");
    char stage[128];
    std::snprintf(stage, sizeof stage, "stage %gx%g at %g fps", movie.width, movie.height, movie.frameRate);
    std::string text = std::string(stage) + ", " + std::to_string(movie.timeline.frames) + " frame" +
                       (movie.timeline.frames == 1 ? "" : "s") + ", " + std::to_string(movie.library.size()) +
                       " symbols";
    if (!kinds.empty()) text += " (" + kinds + ")";
    if (!movie.documentClass.empty()) text += ", document class " + movie.documentClass;
    return text;
}

// What keeps a picture or a sound of the movie from showing or sounding at run time: empty when it decodes.
std::string undecodable(const Symbol& symbol) {
    if (const auto* b = std::get_if<BitmapSymbol>(&symbol.content)) {
        // Larger than a movie's whole budget, it would never show.
        if (std::int64_t(b->width) * b->height > rt::PictureBudget::kMoviePixels)
            return "picture '" + b->asset + "' is " + std::to_string(b->width) + "x" + std::to_string(b->height) +
                   " pixels, more than a movie may hold decoded (" +
                   std::to_string(rt::PictureBudget::kMoviePixels * 4 >> 20) + " MiB)";
        if (!rt::decodeImage(b->data.bytes())) return "picture '" + b->asset + "' cannot be decoded";
    } else if (const auto* snd = std::get_if<SoundSymbol>(&symbol.content)) {
        std::string why;
        auto source = rt::SoundSource::encoded(snd->data.bytes(), &why);
        if (!source) return "sound '" + snd->asset + "' cannot be decoded" + (why.empty() ? "" : ": " + why);
        // Read to its end, as it plays: a sound damaged midway stops there at run time.
        auto reader = source->reader();
        std::vector<float> stereo(2 * 4096);
        std::int64_t frames = 0;
        for (std::int64_t n; reader && (n = reader->read(stereo.data(), 4096)) > 0;) frames += n;
        if (frames < source->sourceFrames())
            return "sound '" + snd->asset + "' cannot be decoded past frame " + std::to_string(frames) + " of " +
                   std::to_string(source->sourceFrames());
    }
    return {};
}

int check(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec || !fs::is_regular_file(file, ec)) {
        std::cerr << file.string() << ": cannot read the file\n";
        return 1;
    }
    if (size > limits::kArchiveBytes + (limits::kArchiveBytes / 8)) {
        std::cerr << file.string() << ": the file is too large to be a movie\n";
        return 1;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const ParseResult result = parseMovie(bytes);
    if (!result.ok()) {
        std::cerr << file.string() << ": " << result.error << "\n";
        return 1;
    }
    // The run time shows nothing for a picture or a sound it cannot decode: the check refuses them, each by
    // name, in the library's order.
    int faults = 0;
    for (const auto& [id, symbol] : result.movie->library) {
        const std::string why = undecodable(symbol);
        if (why.empty()) continue;
        std::cerr << file.string() << ": library symbol '" << id << "': " << why << "\n";
        ++faults;
    }
    if (faults) return 1;
    std::cout << "ok: " << summary(*result.movie) << "\n";
    return 0;
}

// Written beside the target and renamed over it, so a failed write never leaves half a movie.
bool writeFile(const fs::path& out, const std::vector<uint8_t>& bytes) {
    fs::path temp = out;
    temp += ".part";
    {
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        f.flush();
        if (!f) {
            std::error_code ec;
            fs::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, out, ec);
    if (!ec) return true;
    fs::remove(temp, ec);
    return false;
}

int pack(const fs::path& srcDir, const fs::path& out) {
    const PackResult result = packMovieFolder(srcDir);
    if (!result.ok()) {
        std::cerr << srcDir.string() << ": " << result.error << "\n";
        return 1;
    }
    if (!writeFile(out, result.bytes)) {
        std::cerr << out.string() << ": cannot write the movie\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--help") return help();
    if (argc != 3) return usage();
    const std::string first = argv[1];
    if (first == "check") return check(argv[2]);
    return pack(first, argv[2]);
}
