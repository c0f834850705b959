"""Outputs converted with --tags, read back by WAVE readers of other authors: mutagen
(the ID3v2 chunk and its pictures), exiftool (the ID3v2 chunk, and the fact chunk's
samples at the format's rate), ffprobe (LIST/INFO, the length and the pictures) and
mediainfo (its tags; its length is the data over the byte rate, whatever fact says).
Each must show the title, artist and album mutagen reads of the input (one of them,
where the input has several), and those that read fact its length within a second.

usage: TagReadersTest.py CONVERTER TAGGED_INPUT_WRITER CORPUS
"""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

import mutagen.asf
import mutagen.wave

CONVERTER, WRITER, CORPUS = sys.argv[1:4]

# Corpus files that carry tags: text outside ASCII, several pictures, either copy.
CORPUS_FILES = [
    'tinytag-multiple_values_images.wma',
    'tinytag-grouping.wma',
    'tinytag-xmp_data.wma',
    'mutagen-silence-1.wma',
]


def parse_picture(value):
    """A WM/Picture value: type, data length, MIME type and description (UTF-16, zero-ended), data."""
    picture_type, length = struct.unpack_from('<BI', value)
    at = 5
    for _ in range(2):
        while value[at:at + 2] != b'\0\0':
            at += 2
        at += 2
    return picture_type, value[at:at + length]


def input_shown(path):
    asf = mutagen.asf.ASF(path)

    def values(key):
        return [str(value) for value in asf.tags.get(key, [])] or ['']
    pictures = [parse_picture(bytes(v.value)) for v in asf.tags.get('WM/Picture', [])]
    return {'title': values('Title'), 'artist': values('Author'), 'album': values('WM/AlbumTitle'),
            'length': asf.info.length, 'pictures': pictures}


def run(*command):
    return subprocess.run(command, check=True, capture_output=True).stdout


def exiftool_shown(path):
    # Numbers as numbers, every tag under its group.
    return json.loads(run('exiftool', '-json', '-n', '-a', '-G1', path))[0]


def ffprobe_shown(path):
    return json.loads(run('ffprobe', '-v', 'error', '-print_format', 'json', '-show_format', '-show_streams', path))


def mediainfo_shown(path):
    return json.loads(run('mediainfo', '--Output=JSON', path))['media']['track'][0]


class TagReadersTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp()
        cls.inputs = [os.path.join(CORPUS, name) for name in CORPUS_FILES]
        japanese = os.path.join(cls.work, 'japanese.wma')
        run(WRITER, japanese)
        cls.inputs.append(japanese)
        cls.outputs = {}
        for source in cls.inputs:
            path = os.path.join(cls.work, os.path.basename(source))
            if path != source:
                shutil.copy(source, path)
            run(CONVERTER, '--tags', path)
            cls.outputs[source] = path[:-len('.wma')] + '__wma.wav'

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work)

    def assertShows(self, shown, expected):
        for key in ('title', 'artist', 'album'):
            self.assertIn(shown[key], expected[key], key)

    def test_mutagen_shows_the_id3v2_chunk_and_the_pictures(self):
        for source, output in self.outputs.items():
            with self.subTest(os.path.basename(source)):
                expected = input_shown(source)
                tags = mutagen.wave.WAVE(output).tags
                self.assertIsNotNone(tags)
                self.assertShows({'title': str(tags.get('TIT2', '')), 'artist': str(tags.get('TPE1', '')),
                                  'album': str(tags.get('TALB', ''))}, expected)
                self.assertEqual(sorted((int(f.type), f.data) for f in tags.getall('APIC')), sorted(expected['pictures']))

    def test_exiftool_shows_the_id3v2_chunk_and_the_length(self):
        for source, output in self.outputs.items():
            with self.subTest(os.path.basename(source)):
                expected = input_shown(source)
                tags = exiftool_shown(output)
                self.assertShows({key: str(tags.get('ID3v2_3:' + key.capitalize(), '')) for key in expected
                                  if key in ('title', 'artist', 'album')}, expected)
                length = tags['RIFF:NumberOfSamples'] / tags['RIFF:SampleRate']
                self.assertAlmostEqual(length, expected['length'], delta=1)

    def test_mediainfo_shows_the_tags(self):
        for source, output in self.outputs.items():
            with self.subTest(os.path.basename(source)):
                expected = input_shown(source)
                general = mediainfo_shown(output)
                self.assertShows({'title': general.get('Track', ''), 'artist': general.get('Performer', ''),
                                  'album': general.get('Album', '')}, expected)

    def test_ffprobe_shows_the_info_chunk_the_length_and_the_pictures(self):
        for source, output in self.outputs.items():
            with self.subTest(os.path.basename(source)):
                expected = input_shown(source)
                shown = ffprobe_shown(output)
                tags = shown['format'].get('tags', {})
                self.assertShows({key: tags.get(key, '') for key in ('title', 'artist', 'album')}, expected)
                self.assertAlmostEqual(float(shown['format']['duration']), expected['length'], delta=1)
                pictures = [s for s in shown['streams'] if s.get('disposition', {}).get('attached_pic')]
                self.assertEqual(len(pictures), len(expected['pictures']))


if __name__ == '__main__':
    unittest.main(argv=sys.argv[:1])
