#pragma once

#include <QByteArray>
#include <QString>
#include <QTextStream>

#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

namespace quillmere::cli {

// The terminal: answers on standard output, messages on standard error, typed input.
struct Console {
    QTextStream out{stdout};
    QTextStream err{stderr};

    // One line typed by the user, without its break; empty at the end of input.
    static QString readLine()
    {
        std::string line;
        std::getline(std::cin, line);
        return QString::fromStdString(line);
    }
    // Everything on standard input.
    static QByteArray readAll()
    {
        return QByteArray::fromStdString(std::string(std::istreambuf_iterator<char>(std::cin), {}));
    }
};

} // namespace quillmere::cli
