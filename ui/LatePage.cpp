/*
 * Builds a page once, on request or just before it becomes visible.
 */
#include "LatePage.h"

void LatePage::ensureBuilt() {
    if (built_) return;
    built_ = true;
    if (build_) build_();
}

void LateBuiltPage::setVisible(bool visible) {
    if (visible) page_.ensureBuilt();
    LateMeasuredPage::setVisible(visible);
}
