#pragma once

// Ownership of libatspi's GObjects and GErrors; included by the AT-SPI sources only.

#include <atspi/atspi.h>

#include <memory>

namespace quillmere::platform::atspi {

struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T> using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

struct GFree {
    void operator()(gpointer memory) const { g_free(memory); }
};
template <typename T> using GMemory = std::unique_ptr<T, GFree>;

inline GObjectPtr<AtspiAccessible> reference(AtspiAccessible *element)
{
    return GObjectPtr<AtspiAccessible>(static_cast<AtspiAccessible *>(g_object_ref(element)));
}

// A GError out-parameter that is freed, and tells whether the call failed.
class CallError {
public:
    CallError() = default;
    ~CallError() { g_clear_error(&m_error); }
    CallError(const CallError &) = delete;
    CallError &operator=(const CallError &) = delete;

    GError **out()
    {
        g_clear_error(&m_error);
        return &m_error;
    }
    explicit operator bool() const { return m_error != nullptr; }

private:
    GError *m_error = nullptr;
};

// The session has an accessibility bus and libatspi is connected to it. libatspi ends the process
// when it finds no bus, so it is only started once the bus is known to be there.
bool connect();

} // namespace quillmere::platform::atspi
