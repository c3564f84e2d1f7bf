#pragma once
// The rule tables read on a thread of their own from the moment a program starts making its
// windows, so that the reading and the making overlap; the first show then only waits for what is
// left. The tables are read into a store of their own, which no window sees until it is handed
// over, and every message the reading gives is kept and shown afterwards on the calling thread,
// in its order and with the bar where it stood, as a reading on that thread would have shown it.
// The reading asks no questions.
#include "Lookup.h"

#include <condition_variable>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class AheadTableLoad {
  public:
    // What the thread reads into the store: its error text, and the bar's positions as it goes.
    using Reading = std::function<void(Lookup& tables, std::string& errors, LoadProgress& progress)>;

    explicit AheadTableLoad(std::filesystem::path programFolder,
                            LoadSequence sequence = LoadSequence::CharacterBuilder);
    // The store given (its base path the folder) read as the reading says.
    AheadTableLoad(std::unique_ptr<Lookup> tables, Reading reading);
    ~AheadTableLoad(); // waits for the reading
    AheadTableLoad(const AheadTableLoad&) = delete;
    AheadTableLoad& operator=(const AheadTableLoad&) = delete;

    // Waits for the reading, moving progress (when given) through the positions it reaches up to
    // the first kept message; then shows the kept messages through dialogs(), each with the bar
    // moved to where the reading stood when it gave it, ends the bar where the reading ended, adds
    // the reading's error text to errors and hands the store over. A failure of the reading is
    // thrown here.
    std::unique_ptr<Lookup> finish(std::string& errors, LoadProgress* progress);
    const std::filesystem::path& folder() const { return folder_; }

  private:
    class Progress;
    void read(const Reading& reading);

    std::filesystem::path folder_;
    std::unique_ptr<Lookup> tables_;
    std::string errors_;
    std::vector<std::pair<int, std::string>> messages_; // each with the bar's position then
    std::exception_ptr failure_;
    std::mutex lock_;
    std::condition_variable moved_;
    int position_ = -1;
    bool done_ = false;
    std::thread reader_;
};
