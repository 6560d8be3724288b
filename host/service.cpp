/*
 * Ties a service to its client by reference, so the client must outlive it.
 */
#include "host/service.h"

#include "host/client.h"

namespace orvandel::host {

ServiceBase::ServiceBase(Client& client) : client_(client), trace_(client.trace) {}

}  // namespace orvandel::host
