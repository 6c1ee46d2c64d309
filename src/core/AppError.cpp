#include "AppError.h"

AppError::AppError(const QString &message, const char *kind)
    : std::runtime_error(message.toStdString()), m_message(message), m_kind(kind)
{
}
