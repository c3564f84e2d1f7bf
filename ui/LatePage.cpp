#include "LatePage.h"

#include <algorithm>

void LatePage::ensureBuilt() {
    if (built_) return;
    built_ = true;
    if (build_) build_();
    // A kept write may reach controls of other pages, which may keep writes of their own.
    std::vector<std::pair<std::string, std::function<void()>>> writes = std::move(kept_);
    kept_.clear();
    for (auto& [kind, write] : writes) write();
}

void LatePage::whenBuilt(const char* kind, std::function<void()> write) {
    if (built_) {
        write();
        return;
    }
    const auto same = std::find_if(kept_.begin(), kept_.end(), [kind](const auto& kept) { return kept.first == kind; });
    if (same != kept_.end()) kept_.erase(same);
    kept_.emplace_back(kind, std::move(write));
}

void LatePage::whenBuilt(std::function<void()> write) {
    if (built_) {
        write();
        return;
    }
    kept_.emplace_back(std::string(), std::move(write));
}

void LateBuiltPage::setVisible(bool visible) {
    if (visible) page_.ensureBuilt();
    LateMeasuredPage::setVisible(visible);
}
