# Who may include whom. Each layer is one folder of src/ ("." is the files at its root) and
# compiles against an include root of its own, build/layers/<layer>/, that holds only its own
# headers and those of the layers it SEES. An include of anything else does not compile.
# SYSTEM layers alone may include the system libraries' headers (GTK, WebKit, GLib, ...).
# tests/layer_check.py reads this same table.
#
#          layer     folder            what it sees
zeph_layer(platform  platform          SYSTEM)
zeph_layer(toolkit   toolkit           SEES platform)
zeph_layer(gtk       toolkit/gtk       SEES toolkit platform SYSTEM)
zeph_layer(headless  toolkit/headless  SEES toolkit platform)
zeph_layer(root      .                 SEES toolkit platform)
zeph_layer(accounts  accounts          SEES root toolkit platform)
zeph_layer(search    search            SEES root toolkit platform browse)
zeph_layer(settings  settings          SEES root toolkit platform search)
zeph_layer(history   history           SEES root toolkit platform browse settings)
zeph_layer(siteinfo  siteinfo          SEES root toolkit platform browse settings)
zeph_layer(browse    browse            SEES root toolkit platform history search settings siteinfo)
zeph_layer(feedback  feedback          SEES root toolkit platform settings siteinfo)
zeph_layer(menu      menu              SEES root toolkit platform accounts history)
zeph_layer(app       app               SEES root toolkit platform gtk accounts browse feedback history menu
                                            search settings siteinfo)
