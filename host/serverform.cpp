/*
 * A TServer holding only a listener; the bot speed and version are ignored, and startListening
 * only opens the port.
 */
#include "serverform.h"

#include "listener.h"

struct TServer::Impl {
    Listener listener;
};

TServer::TServer(std::function<int()>, std::string, QObject *parent)
    : QObject(parent), impl_(new Impl)
{
    setObjectName("TServer");
}

TServer::~TServer() { delete impl_; }

void TServer::startListening(quint16 port) { impl_->listener.listen(port); }
