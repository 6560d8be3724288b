// The factories of the library Mainspring.

#include "framework/factory.h"
#include "game/download/client_download.h"

ORVANDEL_FACTORY(CreateClientDownload, orvandel::game::CClientDownload)
