#include "CaughtError.h"
#include "AppError.h"

#include <typeinfo>

#if defined(__GNUG__)
#include <cxxabi.h>
#include <cstdlib>
#endif

namespace {

QString typeName(const std::exception &e)
{
#if defined(__GNUG__)
    int status = 0;
    char *name = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
    if (status == 0 && name) {
        const QString result = QString::fromLatin1(name);
        std::free(name);
        return result;
    }
    std::free(name);
    return QStringLiteral("std::exception");
#else
    const char *name = typeid(e).name();
    return name && *name ? QString::fromLatin1(name) : QStringLiteral("std::exception");
#endif
}

} // namespace

CaughtError describeError(std::exception_ptr error)
{
    if (!error)
        return {QStringLiteral("Unknown"), QString()};
    try {
        std::rethrow_exception(error);
    } catch (const AppError &e) {
        return {QString::fromLatin1(e.kind()), e.message(), e.summary()};
    } catch (const std::exception &e) {
        return {typeName(e), QString::fromUtf8(e.what())};
    } catch (...) {
        return {QStringLiteral("Unknown"), QStringLiteral("Bilinmeyen hata")};
    }
}
