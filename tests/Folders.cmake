# One line per test folder: its label, the number of processes its cases are
# split into where they take long, and what it links.
kavro_test_folder(device LIBS kavro_device kavro_sim)
kavro_test_folder(models LIBS kavro_models kavro_platform)
kavro_test_folder(shell QT LIBS kavro_shell kavro_pages kavro_program_pages kavro_shell_core kavro_input kavro_input_qt kavro_sim)
kavro_test_folder(home QT LIBS kavro_home kavro_shell kavro_pages kavro_program_pages kavro_device kavro_sim)
kavro_test_folder(mouse LIBS kavro_mouse_core kavro_sim)
kavro_test_folder(mousemacro QT SHARDS 2 LIBS kavro_mouse_core kavro_macro kavro_pages kavro_program_pages kavro_shell kavro_home kavro_device kavro_macro_icons kavro_sim)
add_dependencies(test_mousemacro loading)
# The single-instance tests start this stand-in twice; the busy window tests start "loading",
# also through a stand-in that is then killed.
add_executable(shell_instance_probe shell/probe/InstanceProbe.cpp)
target_link_libraries(shell_instance_probe PRIVATE kavro_shell)
add_executable(shell_busy_probe shell/probe/BusyProbe.cpp)
target_link_libraries(shell_busy_probe PRIVATE kavro_shell)
add_dependencies(test_shell shell_instance_probe shell_busy_probe loading)
kavro_test_folder(controls QT LIBS kavro_controls)
# The window's first place on a 1280x1024 screen at the scales users set.
foreach(scale 2 1.25)
  add_test(NAME controls_scale_${scale} COMMAND test_controls --gtest_filter=Form/FirstPlace.*
    WORKING_DIRECTORY "${KAVRO_OUTPUT_DIR}")
  set_tests_properties(controls_scale_${scale} PROPERTIES LABELS controls ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_SOURCE_DIR}/controls/data/screen-1280x1024.json;QT_SCALE_FACTOR=${scale}")
endforeach()
kavro_test_folder(hidraw QT LIBS kavro_platform_qt kavro_hidraw kavro_sim kavro_device)
add_dependencies(test_home loading)
kavro_test_folder(sim QT LIBS kavro_simulated kavro_sim kavro_home kavro_device)
kavro_test_folder(settings QT SHARDS 4 LIBS kavro_shell kavro_pages kavro_program_pages kavro_mouse_core kavro_device kavro_sim)
add_dependencies(test_settings loading)
kavro_test_folder(holtekkb QT SHARDS 2 LIBS kavro_keyboard_core kavro_home kavro_shell kavro_pages kavro_program_pages kavro_device kavro_sim)
add_dependencies(test_holtekkb loading)
kavro_test_folder(flashkb QT SHARDS 2 LIBS kavro_home kavro_shell kavro_pages kavro_program_pages kavro_device kavro_sim kavro_keyboard_core)
add_dependencies(test_flashkb loading)
kavro_test_folder(kbmacro QT SHARDS 3 LIBS kavro_pages kavro_program_pages kavro_shell kavro_home kavro_device kavro_macro_icons kavro_keyboard_core kavro_macro kavro_sim)
add_dependencies(test_kbmacro loading)
kavro_test_folder(buttons QT SHARDS 6 LIBS kavro_shell kavro_pages kavro_program_pages kavro_home kavro_device kavro_mouse_core kavro_sim)
add_dependencies(test_buttons loading)
# The folders that open pages make them as the program does.
foreach(label shell home mousemacro settings holtekkb flashkb kbmacro buttons)
  target_sources(test_${label} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/support/ProvidedPages.cpp)
endforeach()
# The picture manifest and the generator the build draws the pictures with.
kavro_test_folder(pictures LIBS kavro_picture_manifest kavro_picture)
target_compile_definitions(test_pictures PRIVATE KAVRO_PICTUREGEN="$<TARGET_FILE:kavro_picturegen>"
  KAVRO_ICON_FONT="${KAVRO_ICON_FONT}")
add_dependencies(test_pictures kavro_picturegen)
