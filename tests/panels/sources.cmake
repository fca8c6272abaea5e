# Tests of panels/, one file per class or area.
