#include "ui/platform/native/backend_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include "ui/platform/engine/backend_module.h"

namespace wl {
namespace {

// The directory the executable was started from, as the kernel knows it: never from the
// environment, which would let whoever sets it run code in the program.
std::string ExecutableDirectory() {
    std::string path(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<size_t>(length) >= path.size()) {
        return {};
    }
    path.resize(static_cast<size_t>(length));
    return path.substr(0, path.rfind('/'));
}

// RTLD_NODELETE keeps the code mapped after the handle closes: the backend it makes lives until
// the process ends.
class ModuleHandle {
public:
    explicit ModuleHandle(const std::string& path)
        : handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)) {}
    ModuleHandle(const ModuleHandle&) = delete;
    ModuleHandle& operator=(const ModuleHandle&) = delete;
    ~ModuleHandle() {
        if (handle_ != nullptr) {
            dlclose(handle_);
        }
    }
    void* get() const { return handle_; }

private:
    void* handle_;
};

} // namespace

std::unique_ptr<Backend> OpenBackendModule(const char* fileName, std::string& failure) {
    const std::string directory = ExecutableDirectory();
    if (directory.empty()) {
        failure = "cannot find the program's own directory";
        return nullptr;
    }
    const std::string path = directory + "/" WENDLOW_BACKEND_DIR "/" + fileName;
    const ModuleHandle module(path);
    if (module.get() == nullptr) {
        const char* why = dlerror();
        failure = "cannot load " + path + (why != nullptr ? std::string(" (") + why + ")" : "");
        return nullptr;
    }
    void* entry = dlsym(module.get(), kOpenBackendEntry);
    if (entry == nullptr) {
        failure = path + " is no backend module";
        return nullptr;
    }
    return std::unique_ptr<Backend>(reinterpret_cast<OpenBackendEntry>(entry)(&failure));
}

} // namespace wl
