#pragma once
// A page of a window whose controls are made at the page's first need rather than with the
// window: its first show, or the first use of any of its controls through a LateControl member.
// The page's values live in a record of its own that the refreshes write whether the page is made
// or not; the build makes the controls from that record.
#include "LateMeasuredPage.h"

#include <functional>
#include <utility>

template <class T> class LateControl;

class LatePage {
  public:
    LatePage() = default;
    LatePage(const LatePage&) = delete;
    LatePage& operator=(const LatePage&) = delete;

    // The build that makes the page's controls; it runs once, at the first ensureBuilt.
    void setBuild(std::function<void()> build) { build_ = std::move(build); }
    bool built() const { return built_; }
    // Makes the controls, unless that has been done (or is being done: the build itself reaches
    // its controls through their members).
    void ensureBuilt();

  private:
    std::function<void()> build_;
    bool built_ = false;
};

// The widget of a late page: its first show builds the page before its controls are shown.
class LateBuiltPage : public LateMeasuredPage {
  public:
    LateBuiltPage(LatePage& page, QWidget* parent) : LateMeasuredPage(parent), page_(page) {}
    void setVisible(bool visible) override;

  private:
    LatePage& page_;
};

// A control member of a late page: every use of the control through it builds the page first,
// so that no reader can find the control missing. The page's build sets it.
template <class T> class LateControl {
  public:
    LateControl(LatePage& page) : page_(&page) {}
    LateControl(const LateControl&) = delete;
    LateControl& operator=(const LateControl&) = delete;
    LateControl& operator=(T* control) {
        control_ = control;
        return *this;
    }

    T* get() const {
        page_->ensureBuilt();
        return control_;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }

  private:
    LatePage* page_;
    T* control_ = nullptr;
};

// An array of control members of one late page.
template <class T, std::size_t N> struct LateControls {
    explicit LateControls(LatePage& page) : LateControls(page, std::make_index_sequence<N>{}) {}
    LateControl<T>& operator[](std::size_t i) { return items[i]; }
    const LateControl<T>& operator[](std::size_t i) const { return items[i]; }
    LateControl<T>* begin() { return items; }
    LateControl<T>* end() { return items + N; }
    const LateControl<T>* begin() const { return items; }
    const LateControl<T>* end() const { return items + N; }
    static constexpr std::size_t size() { return N; }
    LateControl<T> items[N];

  private:
    template <std::size_t... I>
    LateControls(LatePage& page, std::index_sequence<I...>) : items{((void)I, LateControl<T>(page))...} {}
};
