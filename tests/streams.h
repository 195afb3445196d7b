// Stream plumbing shared by the tests and the fuzzer, which drive the program's classes and its
// dialogue in-process.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <streambuf>
#include <string>

// Points a standard stream at another buffer for the life of the object.
class Redirect {
  public:
    Redirect(std::ios& stream, std::streambuf* buffer)
        : stream_(stream), saved_(stream.rdbuf(buffer)) {}
    ~Redirect() { stream_.rdbuf(saved_); }
    Redirect(const Redirect&) = delete;
    Redirect& operator=(const Redirect&) = delete;

  private:
    std::ios& stream_;
    std::streambuf* saved_;
};

// Gives the dialogue the three standard streams it reads and writes, on buffers of the caller's,
// with their states cleared as in a fresh process, for the life of the object.
class DialogueStreams {
  public:
    DialogueStreams(std::streambuf* input, std::streambuf* output, std::streambuf* errors)
        : in_(std::cin, input), out_(std::cout, output), err_(std::cerr, errors) {
        std::cin.clear();
        std::cout.clear();
    }
    // The dialogue leaves standard input failed at its end; the next user starts clean.
    ~DialogueStreams() { std::cin.clear(); }
    DialogueStreams(const DialogueStreams&) = delete;
    DialogueStreams& operator=(const DialogueStreams&) = delete;

  private:
    Redirect in_, out_, err_;
};

// Collects output in a string, up to a cap. Output beyond it means a run that does not stop:
// the test program then ends at once with a message saying so, rather than filling memory until
// a time-out.
class CappedOutput : public std::streambuf {
  public:
    explicit CappedOutput(std::size_t cap = 16 << 20) : cap_(cap) {}
    const std::string& str() const { return text_; }

  protected:
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            const char one = traits_type::to_char_type(c);
            append(&one, 1);
        }
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        append(s, static_cast<std::size_t>(n));
        return n;
    }

  private:
    void append(const char* s, std::size_t n) {
        if (text_.size() + n > cap_) {
            std::fprintf(
                stderr, "FAILED: the dialogue wrote more than %zu bytes: it does not stop\n", cap_);
            std::_Exit(3);
        }
        text_.append(s, n);
    }

    std::size_t cap_;
    std::string text_;
};

// Takes any output and keeps only the number of line ends, so that a run of millions of lines
// costs no memory.
class LineCounter : public std::streambuf {
  public:
    long lines() const { return lines_; }

  protected:
    int_type overflow(int_type c) override {
        if (c == '\n') {
            ++lines_;
        }
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        for (std::streamsize i = 0; i < n; ++i) {
            lines_ += s[i] == '\n';
        }
        return n;
    }

  private:
    long lines_ = 0;
};
