/*
 * Overloads that gtest uses when an assertion failure prints a Qt value.
 */
#pragma once

// Readable gtest failure messages for Qt value types.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUuid>
#include <QVariant>

#include <ostream>

inline void PrintTo(const QString &value, std::ostream *os)
{
    *os << '"' << value.toStdString() << '"';
}

// Only the first 200 bytes are printed, followed by an ellipsis when there are more.
inline void PrintTo(const QByteArray &value, std::ostream *os)
{
    *os << "QByteArray(\"" << value.left(200).toStdString() << (value.size() > 200 ? "…" : "") << "\")";
}

inline void PrintTo(const QDateTime &value, std::ostream *os)
{
    *os << value.toString(Qt::ISODateWithMs).toStdString();
}

inline void PrintTo(const QUuid &value, std::ostream *os)
{
    *os << value.toString().toStdString();
}

// A variant that toString cannot convert prints an empty text after its type name.
inline void PrintTo(const QVariant &value, std::ostream *os)
{
    *os << "QVariant(" << value.typeName() << ", " << value.toString().toStdString() << ")";
}
