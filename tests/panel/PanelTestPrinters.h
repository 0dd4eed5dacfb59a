#pragma once

// Readable gtest failure messages for the geometry types the panel's tests compare.

#include <QPoint>
#include <QRect>
#include <QSize>

#include <ostream>

inline void PrintTo(const QRect &rect, std::ostream *os)
{
    *os << "QRect(" << rect.x() << ", " << rect.y() << ", " << rect.width() << " x " << rect.height() << ")";
}

inline void PrintTo(const QSize &size, std::ostream *os)
{
    *os << "QSize(" << size.width() << " x " << size.height() << ")";
}

inline void PrintTo(const QPoint &point, std::ostream *os)
{
    *os << "QPoint(" << point.x() << ", " << point.y() << ")";
}
