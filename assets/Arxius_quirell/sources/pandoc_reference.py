"""Writes a copy of one of pandoc's default reference documents with some of its entries
rewritten: the reference that build.sh hands to pandoc for the house style."""
import io
import subprocess
import zipfile


def rewrite_default(name, out_path, edits):
    """Copies pandoc's default `name` (reference.odt, reference.pptx) to `out_path`, passing
    the text of each entry named in `edits` through its function."""
    default = subprocess.run(["pandoc", "--print-default-data-file", name],
                             check=True, capture_output=True).stdout
    with zipfile.ZipFile(io.BytesIO(default)) as src, zipfile.ZipFile(out_path, "w") as out:
        for item in src.infolist():
            data = src.read(item.filename)
            if item.filename in edits:
                data = edits[item.filename](data.decode("utf-8")).encode("utf-8")
            # An ODF package's mimetype entry must stay first and uncompressed.
            kind = zipfile.ZIP_STORED if item.filename == "mimetype" else zipfile.ZIP_DEFLATED
            out.writestr(item, data, compress_type=kind)
