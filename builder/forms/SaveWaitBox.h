#pragma once
// The window's side of a save that waits for another save of its file: the events go on being
// handled (the windows repaint; the user's clicks and keys wait until the box is up), and after a
// second a small box says what the save waits for, with a bar of the wait and Cancel. While it is
// shown it is modal, so that nothing can change or replace the character halfway through its save.
#include "SaveLock.h"

#include <chrono>
#include <filesystem>
#include <memory>

class QProgressDialog;
class QWidget;

class SaveWaitBox final : public SaveWait {
  public:
    explicit SaveWaitBox(QWidget& window);
    ~SaveWaitBox() override;
    SaveWaitBox(const SaveWaitBox&) = delete;
    SaveWaitBox& operator=(const SaveWaitBox&) = delete;

    bool keepWaiting(const std::filesystem::path& file, std::chrono::milliseconds waited,
                     std::chrono::milliseconds limit) override;
    void waitEnded() override;

    // How long a save waits before the box is shown.
    static constexpr std::chrono::milliseconds shownAfter{1000};

  private:
    QWidget& window_;
    bool busyCursor_ = false;
    std::unique_ptr<QProgressDialog> box_;
};
