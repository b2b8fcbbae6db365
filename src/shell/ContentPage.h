#pragma once
// The document class of content pages: reads the hidden fields that name the activity and its item,
// starts that activity's component on this page, passes the application's background and foreground
// notifications and a carried-over tool on to it, and ends it when the page goes.
#include <memory>
#include <optional>
#include <string>

#include "common/BackgroundWatch.h"
#include "shell/ActivityComponent.h"
#include "shell/Page.h"

namespace textbook {

class ContentPage : public Page {
  public:
    ContentPage();
    ~ContentPage() override;

    void init() override;
    void removeSwf() override;
    void specialOne() override;
    void specialTwo() override;

    // The text of `loadTxt`: absent when the page has no such field, empty when the field is empty.
    const std::optional<std::string>& loadItem() const { return _loadItem; }
    const std::string& attribute() const { return _attribute; }
    ActivityComponent* component() const { return _nowPage.get(); }

  private:
    void startActivity();
    void handleDeactivate();
    void handleActivate();

    std::unique_ptr<ActivityComponent> _nowPage;
    std::string _attribute;
    std::optional<std::string> _loadItem;
    BackgroundWatch background_;
};

}  // namespace textbook
