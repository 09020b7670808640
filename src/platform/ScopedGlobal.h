#pragma once
// Points a process-wide pointer (Singletons.h) at an object for as long as the helper lives. An
// object that is a singleton holds one as a member; a test fixture holds one for each global it
// provides. When the helper goes it clears the pointer, unless something else has taken it since.
template <class T>
class ScopedGlobal {
public:
    ScopedGlobal(T*& global, T* object) : global_(global), object_(object) { global_ = object; }
    ~ScopedGlobal() {
        if (global_ == object_) global_ = nullptr;
    }
    ScopedGlobal(const ScopedGlobal&) = delete;
    ScopedGlobal& operator=(const ScopedGlobal&) = delete;

private:
    T*& global_;
    T* object_;
};
