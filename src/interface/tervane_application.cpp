/*
 * Wraps Qt's event delivery so that an exception from a handler is logged, with its text if it is
 * a std::exception, and the event is reported as not handled.
 */
#include "tervane_application.h"

#include "utils/logging.h"

#include <exception>

TervaneApplication::TervaneApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool TervaneApplication::notify(QObject *receiver, QEvent *event)
{
    static const Logger logger(QStringLiteral("TervaneApp"));
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        logger.severe(QStringLiteral("Uncaught error: %1").arg(QString::fromUtf8(error.what())));
    } catch (...) {
        logger.severe(QStringLiteral("Uncaught error of unknown type"));
    }
    return false;
}
