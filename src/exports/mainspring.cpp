// The factories of the library Mainspring.

#include "game/coordinator/mainspring.h"

#include "framework/factory.h"
#include "game/download/client_download.h"

ORVANDEL_FACTORY(CreateMainspring, orvandel::game::CMainspring)
ORVANDEL_FACTORY(CreateClientDownload, orvandel::game::CClientDownload)
