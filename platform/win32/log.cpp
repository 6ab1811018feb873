// The log's file in the user's local application data, the system's words
// for an error, and what the log's start tells of this Windows. Its own
// failures go nowhere: the log cannot tell of itself.
#include "platform/log.h"
#include "platform/win32/handles.h"
#include "platform/win32/text.h"

#include <shellscalingapi.h>
#include <shlobj.h>

namespace plat::win32 {

namespace {

class Win32LogSystem final : public LogSystem {
  public:
    bool makeFolder() override {
        wchar_t local[MAX_PATH];
        if (FAILED(
                SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, local)))
            return false;
        const std::wstring folder = std::wstring(local) + L"\\Blinkora";
        if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
            return false;
        file_ = folder + L"\\Blinkora.log";
        return true;
    }

    std::string readFile() override {
        const OwnedHandle file(open(GENERIC_READ, OPEN_EXISTING));
        LARGE_INTEGER size{};
        if (!file || !GetFileSizeEx(file.get(), &size) || size.HighPart != 0)
            return {};
        std::string bytes(size.LowPart, '\0');
        DWORD read = 0;
        if (!ReadFile(file.get(), bytes.data(), size.LowPart, &read, nullptr))
            return {};
        bytes.resize(read);
        return bytes;
    }

    bool appendToFile(const std::string& bytes) override {
        return write(open(FILE_APPEND_DATA, OPEN_ALWAYS), bytes);
    }

    bool replaceFile(const std::string& bytes) override {
        return write(open(GENERIC_WRITE, CREATE_ALWAYS), bytes);
    }

    std::string errorText(long code) override {
        wchar_t text[512];
        // On one line, without the line break that ends it.
        DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS |
                                          FORMAT_MESSAGE_MAX_WIDTH_MASK,
                                      nullptr, static_cast<DWORD>(code), 0, text,
                                      static_cast<DWORD>(std::size(text)), nullptr);
        while (length > 0 &&
               (text[length - 1] == L' ' || text[length - 1] == L'\r' || text[length - 1] == L'\n'))
            --length;
        return utf8FromWide(std::wstring(text, length));
    }

    DpiAwareness dpiAwareness() override {
        static const auto threadContext = systemFunction<lookup::GetThreadDpiAwarenessContext>();
        static const auto areEqual = systemFunction<lookup::AreDpiAwarenessContextsEqual>();
        if (threadContext && areEqual) {
            const DPI_AWARENESS_CONTEXT context = threadContext();
            const struct {
                DPI_AWARENESS_CONTEXT context;
                DpiAwareness awareness;
            } known[] = {
                {DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2, DpiAwareness::PerMonitorV2},
                {DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE, DpiAwareness::PerMonitor},
                {DPI_AWARENESS_CONTEXT_SYSTEM_AWARE, DpiAwareness::System},
            };
            for (const auto& k : known)
                if (areEqual(context, k.context))
                    return k.awareness;
            return DpiAwareness::Unaware;
        }
        // Windows 8.1 and Windows 10 before 1607; only the log's start
        // loads shcore for it.
        static const auto processAwareness = loadedFunction<lookup::GetProcessDpiAwareness>();
        PROCESS_DPI_AWARENESS awareness = PROCESS_DPI_UNAWARE;
        if (processAwareness && SUCCEEDED(processAwareness(nullptr, &awareness)))
            return awareness == PROCESS_PER_MONITOR_DPI_AWARE ? DpiAwareness::PerMonitor
                   : awareness == PROCESS_SYSTEM_DPI_AWARE    ? DpiAwareness::System
                                                              : DpiAwareness::Unaware;
        // Windows 7 knows the system's DPI only.
        return IsProcessDPIAware() ? DpiAwareness::System : DpiAwareness::Unaware;
    }

  private:
    // Opened for each write, so that the user may read, move or delete the
    // file while the program runs.
    HANDLE open(DWORD access, DWORD disposition) const {
        if (file_.empty())
            return nullptr;
        const HANDLE file = CreateFileW(file_.c_str(), access,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
        return file == INVALID_HANDLE_VALUE ? nullptr : file;
    }

    static bool write(HANDLE handle, const std::string& bytes) {
        const OwnedHandle file(handle);
        DWORD written = 0;
        return file &&
               WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                         nullptr) &&
               written == bytes.size();
    }

    std::wstring file_;
};

} // namespace

Log& processLog() {
    // Never destroyed: a failure told while the process ends still has it.
    static Log* const log = new Log(*new Win32LogSystem);
    return *log;
}

} // namespace plat::win32
