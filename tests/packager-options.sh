# tests/packager-options.sh, sourced by the scripts that build as a Debian packager does.
# Sets packager_options to the CMake options of such a build: CMAKE_BUILD_TYPE=None, the install
# prefix /usr, and the flags that dpkg-buildflags gives with every hardening feature on (stack
# protector, fortified headers, format checks, RELRO, immediate binding).
packager_flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
packager_options=(
    -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr
    -DCMAKE_CXX_FLAGS="$(packager_flags CPPFLAGS) $(packager_flags CXXFLAGS)"
    -DCMAKE_EXE_LINKER_FLAGS="$(packager_flags LDFLAGS)"
    -DCMAKE_SHARED_LINKER_FLAGS="$(packager_flags LDFLAGS)"
    -DCMAKE_MODULE_LINKER_FLAGS="$(packager_flags LDFLAGS)"
)
