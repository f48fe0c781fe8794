#pragma once
// Every page, for the code that reaches into other pages through their
// global pointers (Form7, Form2, KBForm1, ...). Pages not built yet come
// from pages/stubs; a page that is built replaces its line here.
#include "pages/stubs/StubHome.h"
#include "pages/stubs/StubPages.h"
