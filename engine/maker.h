#pragma once
// The maker's addresses, shown in messages and opened from the About box.

#define MAKER_SITE_NAME "www.quarndle.example"
#define MAKER_WEB_ADDRESS "http://www.quarndle.example/"
#define MAKER_FORUM_ADDRESS "http://www.quarndle.example/forum"
