// The factories of the library Gatehouse.

#include "framework/factory.h"
#include "login/launcher/varrel_login.h"
#include "login/manager/login_mgr.h"
#include "login/stages/account_login.h"
#include "login/stages/actor_login.h"
#include "login/stages/loading_mgr.h"
#include "login/stages/server_login.h"

ORVANDEL_FACTORY(CreateLoginMgr, orvandel::login::CLoginMgr)
ORVANDEL_FACTORY(CreateAccountLogin, orvandel::login::CAccountLogin)
ORVANDEL_FACTORY(CreateActorLogin, orvandel::login::CActorLogin)
ORVANDEL_FACTORY(CreateServerLogin, orvandel::login::CServerLogin)
ORVANDEL_FACTORY(CreateLoadingMgr, orvandel::login::CLoadingMgr)
ORVANDEL_FACTORY(CreateVarrelLogin, orvandel::login::CVarrelLogin)
