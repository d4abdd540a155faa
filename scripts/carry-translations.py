#!/usr/bin/env python3
"""Carries finished translations over to messages that moved to another
class: lupdate marks a moved text unfinished in its new context; where an
earlier version of the file (the first argument) has a finished translation
of the same source text, it is taken over. The file is rewritten in place.

    scripts/carry-translations.py OLD.ts translations/quillet_de.ts
"""
import sys
import xml.etree.ElementTree as ET


def finished(tree):
    known = {}
    for message in tree.iter('message'):
        source = message.findtext('source')
        translation = message.find('translation')
        if translation is not None and translation.get('type') is None and translation.text:
            known.setdefault(source, translation.text)
    return known


def main():
    old_path, ts_path = sys.argv[1], sys.argv[2]
    known = finished(ET.parse(old_path))
    text = open(ts_path, encoding='utf-8').read()
    tree = ET.parse(ts_path)
    carried = 0
    for message in tree.iter('message'):
        translation = message.find('translation')
        source = message.findtext('source')
        if translation is not None and translation.get('type') == 'unfinished' and source in known:
            translation.attrib.pop('type')
            translation.text = known[source]
            carried += 1
    if carried == 0:
        return
    body = ET.tostring(tree.getroot(), encoding='unicode')
    header = text[:text.index('<TS')]
    open(ts_path, 'w', encoding='utf-8').write(header + body + '\n')
    print(f'{carried} translations carried over')


if __name__ == '__main__':
    main()
