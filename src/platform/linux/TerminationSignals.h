#pragma once

class QCoreApplication;

namespace quillmere::platform {

// Turns SIGINT and SIGTERM into a normal QCoreApplication::quit(), so that pending
// preferences are written and the event loop unwinds as after a menu "Quit".
void quitOnTerminationSignals(QCoreApplication &app);

} // namespace quillmere::platform
