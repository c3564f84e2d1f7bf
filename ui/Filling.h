#pragma once
// Sets a window's filling flag while its controls are being filled, so that the change handlers
// return at once; the previous value comes back when the scope ends, also by an exception.
class FillingGuard {
  public:
    explicit FillingGuard(bool& flag) : flag_(flag), previous_(flag) { flag_ = true; }
    ~FillingGuard() { flag_ = previous_; }
    FillingGuard(const FillingGuard&) = delete;
    FillingGuard& operator=(const FillingGuard&) = delete;

  private:
    bool& flag_;
    bool previous_;
};
