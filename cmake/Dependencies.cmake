# Third-party libraries, all from Debian packages (scripts/install-deps.sh).
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(OpenAL REQUIRED)
find_package(Bullet REQUIRED CONFIG)
find_package(pugixml REQUIRED CONFIG)
find_package(CURL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3 REQUIRED CONFIG)
find_package(glm REQUIRED CONFIG)
find_package(box2d 2.4 REQUIRED CONFIG)     # box2d::box2d, the 2.4 C++ API
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(LIBNOTIFY REQUIRED IMPORTED_TARGET libnotify)

# Bullet's config gives a relative include dir and bare library names.
if(NOT TARGET Bullet::Bullet)
  add_library(Bullet::Bullet INTERFACE IMPORTED)
  target_include_directories(Bullet::Bullet SYSTEM INTERFACE "${BULLET_ROOT_DIR}/${BULLET_INCLUDE_DIR}")
  target_link_libraries(Bullet::Bullet INTERFACE BulletDynamics BulletCollision LinearMath)
endif()

# Time zones from the system's zone files (cctz ships no CMake package).
if(NOT TARGET cctz::cctz)
  find_path(CCTZ_INCLUDE_DIR cctz/time_zone.h REQUIRED)
  find_library(CCTZ_LIBRARY cctz REQUIRED)
  add_library(cctz::cctz INTERFACE IMPORTED)
  target_include_directories(cctz::cctz SYSTEM INTERFACE "${CCTZ_INCLUDE_DIR}")
  target_link_libraries(cctz::cctz INTERFACE "${CCTZ_LIBRARY}")
endif()

if(LS_BUILD_TESTS)
  find_package(GTest REQUIRED CONFIG)
endif()
if(LS_BUILD_BENCH)
  find_package(benchmark REQUIRED CONFIG)
endif()
