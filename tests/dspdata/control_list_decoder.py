# Reads a Kelbrandor control list (the JSON objects without their enclosing brackets) and prints one
# line per control, "resource|alias|dsp string|target|default|min|max", then "md5: " and the MD5
# of the text.
#
#   python3 control_list_decoder.py FILE
import hashlib, json, sys
sys.stdout.reconfigure(encoding='utf-8')
text = open(sys.argv[1], 'rb').read()
for e in json.loads('[' + text.decode('utf-8') + ']'):
    print('|'.join([e['resource'], e['alias'], e['dsp string'], e.get('target', '-'), e['default'], e['min'], e['max']]))
print('md5: ' + hashlib.md5(text).hexdigest())
