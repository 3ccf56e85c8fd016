#pragma once

namespace quorvane {

// The platform's light/dark preference, read on demand. Tests replace it.
class PlatformBrightness
{
public:
    virtual ~PlatformBrightness() = default;
    virtual bool isDark() const = 0;
};

// Linux: the desktop portal's colour-scheme setting; elsewhere, or when the
// portal does not answer, the application palette's window/text contrast.
class SystemBrightness final : public PlatformBrightness
{
public:
    bool isDark() const override;
};

} // namespace quorvane
