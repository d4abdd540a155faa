#!/usr/bin/env python3
"""Carries finished translations over to messages that moved to another
class: lupdate marks a moved text unfinished in its new context; where an
earlier version of the file (the first argument) has a finished translation
of the same source text, it is taken over. The file is rewritten in place,
changing only those messages, in lupdate's own layout.

    scripts/carry-translations.py OLD.ts translations/quillet_de.ts
"""
import re
import sys

MESSAGE = re.compile(r'(<message[^>]*>)(.*?)</message>', re.S)
SOURCE = re.compile(r'<source>(.*?)</source>', re.S)
FINISHED = re.compile(r'<translation>(.*?)</translation>', re.S)
UNFINISHED = re.compile(r'<translation type="unfinished">(.*?)</translation>', re.S)


def finished(text):
    known = {}
    for message in MESSAGE.finditer(text):
        body = message.group(2)
        source = SOURCE.search(body)
        translation = FINISHED.search(body)
        if source and translation and translation.group(1):
            known.setdefault(source.group(1), translation.group(1))
    return known


def main():
    old_path, ts_path = sys.argv[1], sys.argv[2]
    known = finished(open(old_path, encoding='utf-8').read())
    text = open(ts_path, encoding='utf-8').read()
    carried = 0

    def carry(message):
        nonlocal carried
        body = message.group(2)
        source = SOURCE.search(body)
        if not source or source.group(1) not in known or not UNFINISHED.search(body):
            return message.group(0)
        carried += 1
        translation = known[source.group(1)]
        return message.group(1) + UNFINISHED.sub(lambda _: '<translation>' + translation + '</translation>', body,
                                            count=1) + '</message>'

    text = MESSAGE.sub(carry, text)
    if carried:
        open(ts_path, 'w', encoding='utf-8').write(text)
        print(f'{carried} translations carried over')


if __name__ == '__main__':
    main()
