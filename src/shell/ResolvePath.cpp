#include "shell/ResolvePath.h"

#include "rt/Files.h"
#include "rt/Trace.h"
#include "shell/PathConst.h"

namespace textbook {

namespace {
// Names are used unchanged; the location is the package root followed by the relative path. A name that
// would leave the package (an absolute part or a ".." segment) gives no location, which reads as missing.
std::string locate(const std::string& relative) {
    return rt::Files::join(ResolvePath::packageRoot(), relative).value_or(std::string());
}
}  // namespace

std::string ResolvePath::packageRoot() {
    const PathConst& config = PathConst::active();
    if (config.OS == "PC") return rt::Files::applicationDirectory();
    return config.FOLDER_PATH;
}

std::string ResolvePath::resolveOther(const std::string& name) {
    return locate(name + MOVIE_EXTENSION);
}

std::string ResolvePath::resolveDir(const std::string& name) {
    std::string location = locate("dir/" + name + MOVIE_EXTENSION);
    // A refused name has no location, and its trace says so rather than naming the working folder.
    std::string url = location.empty() ? std::string() : rt::Files::fileUrl(location);
    rt::trace("dir:" + url);
    rt::trace(url);
    return location;
}

std::string ResolvePath::resolvePage(const std::string& name) {
    return locate("page/" + name + MOVIE_EXTENSION);
}
std::string ResolvePath::resolveSwf(const std::string& name) {
    return locate("swf/" + name);
}
std::string ResolvePath::resolveGame(const std::string& name) {
    return locate("game/" + name);
}
std::string ResolvePath::resolveMovie(const std::string& name) {
    return locate("video/" + name);
}

}  // namespace textbook
