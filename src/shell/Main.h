#pragma once
// The shell: the document class of the shell movie. It starts the book full screen, plays the opening
// animation, shows one page movie at a time and offers the pages their shell services.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rt/Loader.h"
#include "rt/MovieClip.h"
#include "shell/PathConst.h"

namespace textbook {

class Main : public rt::MovieClip {
  public:
    explicit Main(PathConst config = PathConst::compiledIn());

    void onConstructed() override;

    // Author-placed clips of the shell movie.
    std::shared_ptr<rt::MovieClip> initAni;
    std::shared_ptr<rt::MovieClip> loadAni;

    void enterAni();
    // Starts a page change; the new page replaces the shown one when its load completes.
    void changePage(const std::string& name);
    void changePageWtihFunc(const std::string& name, int kind);
    void exitALL();
    void openPDF();
    // Writes the teaching record: one [title, note] pair per whiteboard tab. False when the file could not
    // be replaced; the record on disk is then as it was.
    bool saveXml(const std::vector<std::vector<std::string>>& records);

    double nowVolume() const { return _nowVolume; }
    void setNowVolume(double v) { _nowVolume = v; }
    const std::string& xmlName() const { return _xmlName; }
    const std::string& os() const { return _os; }
    const std::string& folderPath() const { return _folderPath; }

    // Current names, for the pages and tests.
    const std::string& nowPage() const { return _nowPage; }
    const std::string& nowDir() const { return _nowDir; }
    const std::string& nowSection() const { return _nowSection; }
    const std::string& nowContent() const { return _nowContent; }
    int pendingKind() const { return _kind; }
    // The loader whose page is shown, or null.
    const std::shared_ptr<rt::Loader>& shownLoader() const { return _nowLoader; }

  private:
    void init();
    void initPage();
    // Navigation name to page file, updating the current names; nothing for a name it does not know.
    std::optional<std::string> setPage(const std::string& name);
    void onComplete(const std::shared_ptr<rt::Loader>& loader);
    void endLoading();
    // The latest change's page cannot be shown: one trace line, and the shown page stays.
    void pageFailed(const std::string& why);

    PathConst config_;
    std::shared_ptr<rt::Loader> _loader;
    std::string _loaderFile;  // the page file of _loader, for the trace of a failure
    std::string _nowPage = "HomePage";
    std::string _nowDir = "dir1";
    std::string _nowSection;
    std::string _nowContent;
    int _kind = 0;
    std::shared_ptr<rt::Loader> _nowLoader;
    double _nowVolume = 1;
    std::string _xmlName;
    std::string _os;
    std::string _folderPath;
    rt::Listener addedListener_;
};

// The shell a page talks to: its parent's parent, when the page was loaded by that shell's loader.
Main* shellOf(const rt::DisplayObject& page);

}  // namespace textbook
