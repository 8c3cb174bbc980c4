if(VOXTRAIL_SANITIZE)
  set(VOXTRAIL_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${VOXTRAIL_SANITIZER_FLAGS})
  add_link_options(${VOXTRAIL_SANITIZER_FLAGS})

  # The leak suppressions are compiled into each program rather than passed in
  # LSAN_OPTIONS, so they hold however the program is started.
  set(VOXTRAIL_LSAN_SUPPRESSIONS_FILE "${PROJECT_SOURCE_DIR}/tests/lsan.supp")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${VOXTRAIL_LSAN_SUPPRESSIONS_FILE}")
  file(READ "${VOXTRAIL_LSAN_SUPPRESSIONS_FILE}" LSAN_SUPPRESSIONS)
  configure_file("${CMAKE_CURRENT_LIST_DIR}/lsan_suppressions.cpp.in"
                 "${CMAKE_BINARY_DIR}/lsan_suppressions.cpp" @ONLY)
endif()

function(voxtrail_leak_suppressions target)
  if(VOXTRAIL_SANITIZE)
    target_sources(${target} PRIVATE "${CMAKE_BINARY_DIR}/lsan_suppressions.cpp")
  endif()
endfunction()
