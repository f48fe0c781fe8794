# One line per test folder: its label and what it links.
kavro_test_folder(device LIBS kavro_device kavro_sim)
