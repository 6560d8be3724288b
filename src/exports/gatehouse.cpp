// The factories of the library Gatehouse.

#include "framework/factory.h"
#include "login/manager/login_mgr.h"

ORVANDEL_FACTORY(CreateLoginMgr, orvandel::login::CLoginMgr)
