/*
 * Creates the transport through a factory looked up in a separate library, giving null when the
 * lookup fails.
 */
#include "http_transport.h"

#include "utils/private_library.h"

std::unique_ptr<HttpTransport> HttpTransport::load(QString *error)
{
    const auto factory = reinterpret_cast<HttpTransportFactory>(
        PrivateLibrary::resolve(QStringLiteral("tervane_http"), "tervaneCreateHttpTransport", error));
    return std::unique_ptr<HttpTransport>(factory ? factory() : nullptr);
}
