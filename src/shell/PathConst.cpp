/*
 * Builds configurations from a book id, platform and edition, and keeps the active one in a
 * function-local static that starts as the compiled-in values.
 */
#include "shell/PathConst.h"

#include "BookBuild.h"

namespace textbook {

namespace {
PathConst& activeConfig() {
    static PathConst config = PathConst::compiledIn();
    return config;
}
}  // namespace

PathConst PathConst::forBook(const std::string& bookId, const std::string& os, const std::string& edition) {
    return {bookId, os, "/storage/external_storage/sdcard1/" + edition + "/" + bookId + "/"};
}

PathConst PathConst::compiledIn() {
    return forBook(TEXTBOOK_BOOK_ID, TEXTBOOK_BOOK_OS, TEXTBOOK_BOOK_EDITION);
}

const PathConst& PathConst::active() {
    return activeConfig();
}
void PathConst::setActive(PathConst config) {
    // Assigns into the same object, so references handed out earlier by active() see the new
    // values.
    activeConfig() = std::move(config);
}

}  // namespace textbook
