#pragma once
// Sets a window's filling flag while its controls are being filled, so that the change handlers
// return at once. When the scope ends, also by an exception, the flag gets back the value it had;
// or, for a window whose flag stays set from its construction until its first show has filled it,
// the value given (false: the window's handlers work from then on).
class FillingGuard {
  public:
    explicit FillingGuard(bool& flag) : FillingGuard(flag, flag) {}
    FillingGuard(bool& flag, bool after) : flag_(flag), after_(after) { flag_ = true; }
    ~FillingGuard() { flag_ = after_; }
    FillingGuard(const FillingGuard&) = delete;
    FillingGuard& operator=(const FillingGuard&) = delete;

  private:
    bool& flag_;
    bool after_;
};
