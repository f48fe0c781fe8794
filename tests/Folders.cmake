# One line per test folder: its label and what it links.
kavro_test_folder(device LIBS kavro_device kavro_sim)
kavro_test_folder(shell LIBS kavro_shell_core)
kavro_test_folder(home QT LIBS kavro_home kavro_device kavro_sim)
kavro_test_folder(mouse LIBS kavro_mouse_core kavro_sim)
