#include "AheadTableLoad.h"

#include "Dialogs.h"
#include "StartRecovery.h"

namespace {
// Keeps the plain messages of the reading thread; a question (the reading asks none) gets the
// answer that keeps the user's data.
class KeptMessages final : public SilentDialogs {
  public:
    explicit KeptMessages(std::function<void(const std::string&)> keep) : keep_(std::move(keep)) {}
    void showMessage(const std::string& text) override { keep_(text); }

  private:
    std::function<void(const std::string&)> keep_;
};
} // namespace

class AheadTableLoad::Progress final : public LoadProgress {
  public:
    explicit Progress(AheadTableLoad& load) : load_(load) {}
    void setPosition(int position) override {
        {
            const std::lock_guard guard(load_.lock_);
            load_.position_ = position;
        }
        load_.moved_.notify_one();
    }

  private:
    AheadTableLoad& load_;
};

AheadTableLoad::AheadTableLoad(std::filesystem::path programFolder, LoadSequence sequence)
    : AheadTableLoad(std::make_unique<Lookup>(programFolder), [sequence](Lookup& tables, std::string& errors, LoadProgress& progress) {
          tables.LoadAll(errors, &progress, sequence);
      }) {}

AheadTableLoad::AheadTableLoad(std::unique_ptr<Lookup> tables, Reading reading)
    : folder_(tables->BasePath), tables_(std::move(tables)) {
    reader_ = std::thread([this, reading = std::move(reading)] { read(reading); });
}

AheadTableLoad::~AheadTableLoad() {
    if (reader_.joinable()) reader_.join();
}

void AheadTableLoad::read(const Reading& reading) {
    // The messages of this thread only: the calling thread's own go where they always go.
    KeptMessages kept([this](const std::string& text) {
        {
            const std::lock_guard guard(lock_);
            messages_.emplace_back(position_, text);
        }
        moved_.notify_one();
    });
    DialogsScope scope(kept);
    try {
        Progress progress(*this);
        reading(*tables_, errors_, progress);
    } catch (...) {
        failure_ = std::current_exception();
    }
    {
        const std::lock_guard guard(lock_);
        done_ = true;
    }
    moved_.notify_one();
}

std::unique_ptr<Lookup> AheadTableLoad::finish(std::string& errors, LoadProgress* progress) {
    // What the start's recovery of killed saves did comes first: it ran before this reading.
    if (const std::string recovered = takeRecoveredSaves(folder_); !recovered.empty()) dialogs().showMessage(recovered);
    int shown = -1;
    auto moveTo = [&](int position) {
        if (position <= shown) return;
        if (progress) progress->setPosition(position);
        shown = position;
    };
    std::unique_lock guard(lock_);
    for (;;) {
        moved_.wait(guard, [&] { return done_ || !messages_.empty() || position_ > shown; });
        // From the first message on the bar waits: that message shows with the bar where it stood.
        if (!messages_.empty()) break;
        const int position = position_;
        const bool done = done_;
        guard.unlock();
        moveTo(position);
        guard.lock();
        if (done) break;
    }
    moved_.wait(guard, [&] { return done_; });
    guard.unlock();
    reader_.join();
    for (const auto& [position, message] : messages_) {
        moveTo(position);
        dialogs().showMessage(message);
    }
    moveTo(position_);
    if (failure_) std::rethrow_exception(failure_);
    errors += errors_;
    return std::move(tables_);
}
