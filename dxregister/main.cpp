// dxregister: registers the DirectX automation library of the working folder and ends. Arguments are
// ignored, and every outcome ends with status 0.
#include "dxregister/application.h"

int main() {
    {
        qz7::Application application;
        application.make();
    }
    return 0;
}
