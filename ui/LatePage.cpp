#include "LatePage.h"

#include <algorithm>

void LatePage::ensureBuilt() {
    if (built_) return;
    built_ = true;
    if (build_) build_();
    // A kept write may reach controls of other pages, which may keep writes of their own.
    std::vector<std::pair<Key, std::function<void()>>> writes = std::move(kept_);
    kept_.clear();
    for (auto& [key, write] : writes) write();
}

void LatePage::whenBuilt(const char* kind, std::function<void()> write) {
    keep({kind, nullptr}, std::move(write));
}

void LatePage::whenBuilt(std::function<void()> write) {
    keep({}, std::move(write));
}

void LatePage::keep(Key key, std::function<void()> write) {
    if (built_) {
        write();
        return;
    }
    if (!key.kind.empty() || key.control) {
        const auto same = std::find_if(kept_.begin(), kept_.end(), [&key](const auto& kept) {
            return kept.first.kind == key.kind && kept.first.control == key.control;
        });
        if (same != kept_.end()) kept_.erase(same);
    }
    kept_.emplace_back(std::move(key), std::move(write));
}

void LateBuiltPage::setVisible(bool visible) {
    if (visible) page_.ensureBuilt();
    LateMeasuredPage::setVisible(visible);
}
